/* The spherical-head model: one input channel placed at an angle around the listener and heard
 * at both ears. Interaural time difference by Woodworth's formula as a fractional delay of the
 * far ear, head shadow as Brown and Duda's one-pole/one-zero shelf per ear (high frequencies
 * up to +6 dB at the ear facing the source, down to -20 dB behind the head), and a pinna cue
 * that dulls sources behind the listener above about 3 kHz. Every parameter glides to its
 * target over a stated number of frames, so a moving source has no steps. */
#ifndef COMPANIONS_XFILT_SOUND_XS_HEAD_H
#define COMPANIONS_XFILT_SOUND_XS_HEAD_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Head radius a = 8.75 cm, speed of sound c = 343 m/s; the shadow shelf's pole is at
 * 2 c / a rad/s, that is c / (pi a) = 1248 Hz. */
#define XS_SHADOW_CORNER_HZ 1248u
/* The far ear's delay never exceeds 0.66 ms: 64 samples at 96 kHz. */
#define XS_HISTORY 128u

/* The gliding parameters of a voice. Gain, rear and shadow factors Q28; delays Q16 samples. */
enum {
    XS_P_GAIN,
    XS_P_REAR,
    XS_P_DELAY_LEFT,
    XS_P_DELAY_RIGHT,
    XS_P_SHADOW_LEFT,
    XS_P_SHADOW_RIGHT,
    XS_P_COUNT
};

/* Filter coefficients of one sample rate: 1 - e^(-2 pi fc / fs), Q30. */
typedef struct XsHeadFilters {
    int32_t shadow; /* pole of the head shadow shelf, c / (pi a) = 1248 Hz */
    int32_t rear;   /* corner of the pinna's rear cue, 3 kHz */
} XsHeadFilters;

typedef struct XsVoice {
    int32_t now[XS_P_COUNT];
    int32_t step[XS_P_COUNT];
    int32_t target[XS_P_COUNT];
    int32_t history[XS_HISTORY];
    uint32_t write;
    int32_t rearLow;
    int32_t earLow[2];
} XsVoice;

void XsHeadFiltersInit(XsHeadFilters* filters, uint32_t sampleRate);

/* Woodworth's interaural time difference for an angle (turns, anticlockwise from the right),
 * Q16 samples at the given rate: (a / c) (theta + sin theta), theta the angle off the median
 * plane. */
int32_t XsWoodworthQ16(uint32_t angle, uint32_t sampleRate);

/* Targets of a source at `angle` with level factor `levelQ28`. */
void XsHeadTargets(uint32_t angle, int32_t levelQ28, uint32_t sampleRate,
                   int32_t target[XS_P_COUNT]);

/* Silence, parameters at `target` at once. */
void XsVoiceReset(XsVoice* voice, const int32_t target[XS_P_COUNT]);

/* Glide from where the voice is now to `target` over `frames` frames (at least 1). */
void XsVoiceAim(XsVoice* voice, const int32_t target[XS_P_COUNT], uint32_t frames);

/* One sample (Q23) in, added to ears[0] (left) and ears[1] (right). `gliding` is 1 while the
 * parameters move, and the last gliding frame lands on the target exactly. */
void XsVoiceRender(XsVoice* voice, const XsHeadFilters* filters, int32_t sample, int32_t ears[2],
                   uint32_t gliding, uint32_t lastGlide);

#ifdef __cplusplus
}
#endif

#endif
