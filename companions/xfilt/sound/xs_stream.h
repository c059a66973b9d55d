/* One audio stream through the sound core: interleaved PCM processed in place, with the
 * settings of an XsControl picked up at the start of each call. This is the interface of a
 * stream-path caller: it owns one XsStream per open stream (in memory it provides; nothing
 * here allocates), sets its format once, and passes every buffer of whole frames.
 *
 * Channel order (the speaker each channel names):
 *   2 channels: L, R
 *   6 channels (5.1): L, R, C, SUB, LS, RS
 *   8 channels (7.1): L, R, C, SUB, LB, RB, LS, RS (front, centre, LFE, back, side)
 * With virtual 7.1 on, every channel is placed at its speaker's angle and scaled by its level
 * factor, SUB low-passed to both ears; the headphone pair leaves in channels 1 and 2 and the
 * others are silent. The room's return goes to channels 1 and 2; its input is the left and the
 * right half of the stage (C in both), so with virtual 7.1 on it follows the speakers as placed.
 * A peak limiter keeps every channel at or below -1 dBFS while anything processes. With
 * virtual 7.1 off and no room, the buffer is not touched. */
#ifndef COMPANIONS_XFILT_SOUND_XS_STREAM_H
#define COMPANIONS_XFILT_SOUND_XS_STREAM_H

#include <stdint.h>

#include "companions/xfilt/sound/xs_head.h"
#include "companions/xfilt/sound/xs_room.h"
#include "companions/xfilt/sound/xs_settings.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct XsFormat {
    uint32_t sampleRate;     /* 44100, 48000 or 96000 */
    uint32_t channels;       /* 2, 6 or 8 */
    uint32_t bytesPerSample; /* 2: 16-bit, 3: 24-bit packed; little-endian, signed */
} XsFormat;

/* A parameter change glides over this long (and at least 5 ms). */
#define XS_GLIDE_MS 8u
/* The limiter's ceiling: -1 dBFS, Q23. */
#define XS_CEILING_Q23 7476355

typedef struct XsRamp {
    int32_t now;
    int32_t step;
    int32_t target;
    uint32_t left; /* frames until `now` is `target` */
} XsRamp;

typedef struct XsStream {
    XsFormat format;
    uint32_t glideFrames;
    uint32_t sequence; /* of the settings applied */
    XsSettings settings;
    XsHeadFilters head;
    XsVoice voice[XS_SPEAKERS];
    uint32_t voiceGlide; /* frames left of the voices' glide */
    int32_t subPole;
    int32_t subLow[2];
    XsRamp subGain;         /* Q28 */
    XsRamp stageMix;        /* Q30: 0 the input as it came, 1 the headphone rendering */
    XsRamp wet;             /* Q30 */
    int32_t limiterGain;    /* Q30 */
    int32_t limiterRelease; /* Q30 */
    XsRoom room;
} XsStream;

/* The speaker (XS_L ..) that channel `index` of a `channels`-channel stream names; -1 when the
 * count is not supported. */
int XsChannelSpeaker(uint32_t channels, uint32_t index);

/* 0 set up for the format (virtual 7.1 off, no room); -1 the format is not supported. */
int XsStreamInit(XsStream* stream, const XsFormat* format);

/* Processes `frameCount` interleaved frames in place with the control's current settings.
 * Bounded work per frame; no allocation, lock or wait. */
void XsStreamProcess(XsStream* stream, const XsControl* control, uint8_t* frames,
                     uint32_t frameCount);

#ifdef __cplusplus
}
#endif

#endif
