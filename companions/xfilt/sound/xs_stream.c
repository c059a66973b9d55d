/*
 * Processes one interleaved PCM buffer in place: it picks up newly published settings, then runs
 * each frame through decode, the headphone stage, the room, the limiter and encode. Settings
 * changes never jump; they aim XsRamp values (stage mix, sub gain, wet) and the voices' glide, and
 * each frame steps these ramps once. Apply sets the targets, and SteerRoom switches rooms only
 * once the wet return has faded to zero, with RenderRoom calling it again when that happens. When
 * nothing is on and every ramp and the limiter are at rest, Idle lets a call return without
 * touching the buffer.
 */
#include "companions/xfilt/sound/xs_stream.h"

#include "companions/xfilt/sound/xs_fixed.h"

#define XS_SUB_CORNER_HZ 120u
/* 2^30 / 100 truncated; for example 30 percent gives 322122540, about 0.3 in Q30. */
#define XS_PERCENT_Q30 10737418     /* 1 / 100 */
#define XS_LIMITER_CORNER_HZ 3u     /* release time constant about 50 ms */
#define XS_HALF_POWER_Q30 759250125 /* 1 / sqrt(2) */
/* The same factor in Q28, for the sub gain, which is Q28. */
#define XS_HALF_POWER_Q28 189812531
#define XS_SAMPLE_MAX 8388607
#define XS_SAMPLE_MIN (-8388608)

static const int8_t kStereo[2] = {XS_L, XS_R};
static const int8_t kFiveOne[6] = {XS_L, XS_R, XS_C, XS_SUB, XS_LS, XS_RS};
/* In 7.1 the back pair comes before the side pair in channel order. */
static const int8_t kSevenOne[8] = {XS_L, XS_R, XS_C, XS_SUB, XS_LB, XS_RB, XS_LS, XS_RS};

int XsChannelSpeaker(uint32_t channels, uint32_t index) {
    if (channels == 2 && index < 2) return kStereo[index];
    if (channels == 6 && index < 6) return kFiveOne[index];
    if (channels == 8 && index < 8) return kSevenOne[index];
    return -1;
}

static void RampSet(XsRamp* ramp, int32_t value) {
    ramp->now = value;
    ramp->target = value;
    ramp->step = 0;
    ramp->left = 0;
}

/* The integer step truncates; RampNext snaps to the target on the last frame, so the remainder
   lands there. Frames is never 0 here: glideFrames is 352, 384 or 768. */
static void RampAim(XsRamp* ramp, int32_t target, uint32_t frames) {
    if (target == ramp->target && ramp->left == 0 && ramp->now == target) return;
    ramp->target = target;
    ramp->left = frames;
    ramp->step = (target - ramp->now) / (int32_t)frames;
}

/* Example: now 0, target 10, 3 frames gives step 3, and the outputs are 3, 6, 10. */
static int32_t RampNext(XsRamp* ramp) {
    if (ramp->left != 0) {
        --ramp->left;
        ramp->now = ramp->left == 0 ? ramp->target : ramp->now + ramp->step;
    }
    return ramp->now;
}

static int RampIdleAt(const XsRamp* ramp, int32_t value) {
    return ramp->left == 0 && ramp->now == value;
}

int XsStreamInit(XsStream* stream, const XsFormat* format) {
    uint32_t rate = format->sampleRate;
    if (rate != 44100 && rate != 48000 && rate != 96000) return -1;
    /* Channel index 0 is valid for every supported count, so this checks only the count. */
    if (XsChannelSpeaker(format->channels, 0) < 0) return -1;
    if (format->bytesPerSample != 2 && format->bytesPerSample != 3) return -1;
    stream->format = *format;
    /* Whole milliseconds of frames: 44100 Hz gives 44 * 8 = 352 frames, just under 8 ms. */
    stream->glideFrames = rate / 1000u * XS_GLIDE_MS;
    stream->sequence = 0;
    stream->settings.virtualOn = 0;
    stream->settings.room = 0;
    XsHeadFiltersInit(&stream->head, rate);
    for (int s = 0; s < XS_SPEAKERS; ++s) {
        stream->settings.level[s] = XS_Q28_ONE;
        stream->settings.angle[s] = 0;
        int32_t target[XS_P_COUNT];
        XsHeadTargets(0, XS_Q28_ONE, rate, target);
        XsVoiceReset(&stream->voice[s], target);
    }
    stream->voiceGlide = 0;
    stream->subPole = XsOnePoleQ30(XS_SUB_CORNER_HZ, rate);
    stream->subLow[0] = 0;
    stream->subLow[1] = 0;
    RampSet(&stream->subGain, XS_Q28_ONE);
    RampSet(&stream->stageMix, 0);
    RampSet(&stream->wet, 0);
    stream->limiterGain = XS_Q30_ONE;
    stream->limiterRelease = XsOnePoleQ30(XS_LIMITER_CORNER_HZ, rate);
    XsRoomSetUp(&stream->room, 0, rate);
    return 0;
}

/* New settings: the voices glide to their new places, the stage and the room fade. */
static void Apply(XsStream* stream, const XsSettings* next) {
    uint32_t rate = stream->format.sampleRate;
    /* When the stage is turned on from fully dry, the voices and the sub filter cannot yet be
       heard, so they jump to their targets instead of gliding from stale places. */
    int fresh = next->virtualOn && RampIdleAt(&stream->stageMix, 0);
    for (int s = 0; s < XS_SPEAKERS; ++s) {
        int32_t target[XS_P_COUNT];
        XsHeadTargets(next->angle[s], next->level[s], rate, target);
        if (fresh)
            XsVoiceReset(&stream->voice[s], target);
        else
            XsVoiceAim(&stream->voice[s], target, stream->glideFrames);
    }
    if (fresh) {
        stream->subLow[0] = 0;
        stream->subLow[1] = 0;
        RampSet(&stream->subGain, next->level[XS_SUB]);
        stream->voiceGlide = 0;
    } else {
        RampAim(&stream->subGain, next->level[XS_SUB], stream->glideFrames);
        /* Counts the voices' glide down in RenderStage, which tells each voice whether it glides
           and when it takes its last step. */
        stream->voiceGlide = stream->glideFrames;
    }
    RampAim(&stream->stageMix, next->virtualOn ? XS_Q30_ONE : 0, stream->glideFrames);
    stream->settings = *next;
}

/* The room wanted is reached through silence: the old return fades out, the new room starts
 * empty and fades in. */
static void SteerRoom(XsStream* stream) {
    uint32_t wanted = stream->settings.room;
    if (stream->room.room != wanted) {
        /* While the old return still sounds, the new room waits; RenderRoom calls here again once
           wet reaches 0. */
        if (!RampIdleAt(&stream->wet, 0)) {
            RampAim(&stream->wet, 0, stream->glideFrames);
            return;
        }
        /* Setting up the new room starts it with silent lines. Room 0 has no design, so its wet
           target is 0. */
        XsRoomSetUp(&stream->room, wanted, stream->format.sampleRate);
    }
    const XsRoomDesign* design = XsRoomDesignOf(wanted);
    int32_t wet = design != 0 ? (int32_t)design->wetPercent * XS_PERCENT_Q30 : 0;
    RampAim(&stream->wet, wet, stream->glideFrames);
}

static int32_t Decode(const uint8_t* p, uint32_t bytes) {
    /* 16-bit samples are scaled by 256 to Q23. */
    if (bytes == 2) return (int32_t)(int16_t)(uint16_t)(p[0] | (p[1] << 8)) * 256;
    uint32_t raw = (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16);
    /* Sign-extends 24 bits: raw 0xFFFFFF gives 0x7FFFFF - 0x800000 = -1. */
    return (int32_t)(raw ^ 0x800000u) - 0x800000;
}

static void Encode(uint8_t* p, uint32_t bytes, int32_t sample) {
    if (sample > XS_SAMPLE_MAX) sample = XS_SAMPLE_MAX;
    if (sample < XS_SAMPLE_MIN) sample = XS_SAMPLE_MIN;
    if (bytes == 2) {
        /* Rounds to nearest 16-bit value; the top sample rounds to 32768 and is held at 32767. */
        int32_t rounded = (sample + 128) >> 8;
        if (rounded > 32767) rounded = 32767;
        p[0] = (uint8_t)rounded;
        p[1] = (uint8_t)(rounded >> 8);
        return;
    }
    p[0] = (uint8_t)sample;
    p[1] = (uint8_t)(sample >> 8);
    p[2] = (uint8_t)(sample >> 16);
}

/* The headphone rendering of one frame mixed over the input as the stage fades. */
static void RenderStage(XsStream* stream, const int8_t* map, int32_t* out) {
    uint32_t channels = stream->format.channels;
    int32_t mix = RampNext(&stream->stageMix);
    int32_t ears[2] = {0, 0};
    uint32_t gliding = stream->voiceGlide != 0;
    uint32_t last = stream->voiceGlide == 1;
    if (gliding) --stream->voiceGlide;
    int32_t sub = RampNext(&stream->subGain);
    for (uint32_t c = 0; c < channels; ++c) {
        if (map[c] == XS_SUB) {
            /* Two cascaded one-pole low-passes at 120 Hz, fed with the SUB channel as it arrived. */
            stream->subLow[0] += XsMulQ30(out[c] - stream->subLow[0], stream->subPole);
            stream->subLow[1] += XsMulQ30(stream->subLow[0] - stream->subLow[1], stream->subPole);
            /* The sub's gain, then 1/sqrt(2) into each ear, so the two ears together keep its
               power. */
            int32_t both = XsMulQ28(XsMulQ28(stream->subLow[1], sub), XS_HALF_POWER_Q28);
            ears[0] += both;
            ears[1] += both;
        } else {
            XsVoiceRender(&stream->voice[map[c]], &stream->head, out[c], ears, gliding, last);
        }
    }
    /* A crossfade: every channel is scaled by 1 - mix and the ears are added to channels 1 and 2,
       so at mix 1 only those two sound. */
    int32_t dry = XS_Q30_ONE - mix;
    for (uint32_t c = 0; c < channels; ++c)
        out[c] = XsMulQ30(out[c], dry);
    out[0] += XsMulQ30(ears[0], mix);
    out[1] += XsMulQ30(ears[1], mix);
}

/* The room fed from the left and the right half of the stage, its return to channels 1, 2. */
static void RenderRoom(XsStream* stream, const int8_t* map, int32_t* out) {
    int32_t left = 0;
    int32_t right = 0;
    /* The room reads the buffer after the stage, so with the stage fully on it hears only the ear
       pair on channels 1 and 2. SUB feeds neither side. */
    for (uint32_t c = 0; c < stream->format.channels; ++c) {
        switch (map[c]) {
            case XS_L:
            case XS_LS:
            case XS_LB:
                left += out[c];
                break;
            case XS_R:
            case XS_RS:
            case XS_RB:
                right += out[c];
                break;
            case XS_C: {
                int32_t half = XsMulQ30(out[c], XS_HALF_POWER_Q30);
                left += half;
                right += half;
                break;
            }
            default:
                break;
        }
    }
    int32_t back[2];
    XsRoomRender(&stream->room, left, right, back);
    int32_t wet = RampNext(&stream->wet);
    out[0] += XsMulQ30(back[0], wet);
    out[1] += XsMulQ30(back[1], wet);
    /* Finishes a room change that SteerRoom deferred until the fade-out ended. */
    if (stream->room.room != stream->settings.room && RampIdleAt(&stream->wet, 0))
        SteerRoom(stream);
}

/* Instant attack to the ceiling, release back to unity. */
static void Limit(XsStream* stream, int32_t* out) {
    uint32_t channels = stream->format.channels;
    uint32_t peak = 0;
    for (uint32_t c = 0; c < channels; ++c) {
        /* Unsigned negation keeps the magnitude of the most negative sample correct. */
        uint32_t magnitude = out[c] < 0 ? 0u - (uint32_t)out[c] : (uint32_t)out[c];
        if (magnitude > peak) peak = magnitude;
    }
    int32_t gain = stream->limiterGain;
    if (gain < XS_Q30_ONE) {
        /* The +1 lets the one-pole release reach exactly unity despite truncation. */
        gain += XsMulQ30(XS_Q30_ONE - gain, stream->limiterRelease) + 1;
        if (gain > XS_Q30_ONE) gain = XS_Q30_ONE;
    }
    if (((uint64_t)peak * (uint32_t)gain) >> 30 > XS_CEILING_Q23) {
        /* Example: a full-scale peak of 8388607 gives 1913946880 / 32768 = 58409 in Q16, about
           0.891; the +1 rounds the peak up so the result stays under the ceiling. */
        uint32_t ratioQ16 = ((uint32_t)XS_CEILING_Q23 << 8) / ((peak >> 8) + 1u);
        gain = (int32_t)(ratioQ16 << 14);
    }
    stream->limiterGain = gain;
    /* Unity gain leaves the samples unchanged, so the multiply is skipped. */
    if (gain == XS_Q30_ONE) return;
    for (uint32_t c = 0; c < channels; ++c)
        out[c] = XsMulQ30(out[c], gain);
}

static int Idle(const XsStream* stream) {
    /* A release still in progress keeps processing until the gain is back at unity. */
    return !stream->settings.virtualOn && stream->settings.room == 0 && stream->room.room == 0 &&
           RampIdleAt(&stream->stageMix, 0) && RampIdleAt(&stream->wet, 0) &&
           stream->limiterGain == XS_Q30_ONE;
}

void XsStreamProcess(XsStream* stream, const XsControl* control, uint8_t* frames,
                     uint32_t frameCount) {
    if (XsControlSequence(control) != stream->sequence) {
        XsSettings next;
        uint32_t sequence;
        /* When the copy fails, stream->sequence stays old, so the next call retries. */
        if (XsControlRead(control, &next, &sequence)) {
            stream->sequence = sequence;
            Apply(stream, &next);
            /* This runs after Apply because SteerRoom reads the room that Apply has just stored. */
            SteerRoom(stream);
        }
    }
    if (Idle(stream)) return;
    const uint32_t channels = stream->format.channels;
    const uint32_t bytes = stream->format.bytesPerSample;
    /* XsStreamInit admits only 2, 6 or 8 channels, so the last choice is 7.1. */
    const int8_t* map = channels == 2 ? kStereo : channels == 6 ? kFiveOne : kSevenOne;
    int32_t out[8];
    for (uint32_t f = 0; f < frameCount; ++f) {
        uint8_t* frame = frames + f * channels * bytes;
        for (uint32_t c = 0; c < channels; ++c)
            out[c] = Decode(frame + c * bytes, bytes);
        if (!RampIdleAt(&stream->stageMix, 0)) RenderStage(stream, map, out);
        /* The room also runs while its return fades out after being set to none. */
        if (stream->room.room != 0 || !RampIdleAt(&stream->wet, 0)) RenderRoom(stream, map, out);
        Limit(stream, out);
        for (uint32_t c = 0; c < channels; ++c)
            Encode(frame + c * bytes, bytes, out[c]);
    }
}
