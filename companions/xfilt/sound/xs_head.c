#include "companions/xfilt/sound/xs_head.h"

#include "companions/xfilt/sound/xs_fixed.h"

#define XS_TWO_PI_Q30 6746518852ull
/* a / c in seconds, Q32. */
#define XS_HEAD_DELAY_Q32 1095655ull
/* Brown and Duda: alpha(theta) = (1 + amin/2) + (1 - amin/2) cos(theta / 150 deg * 180 deg),
 * amin = 0.1: 1.05 + 0.95 cos(1.2 theta). */
#define XS_SHADOW_MEAN_Q28 281857229
#define XS_SHADOW_SWING_Q30 1020054733
/* Behind the head the pinna takes up to 60 % of the sound above its corner. */
#define XS_REAR_DEPTH_Q30 644245094
#define XS_HALF_TURN 0x80000000u

void XsHeadFiltersInit(XsHeadFilters* filters, uint32_t sampleRate) {
    filters->shadow = XsOnePoleQ30(XS_SHADOW_CORNER_HZ, sampleRate);
    filters->rear = XsOnePoleQ30(3000, sampleRate);
}

/* Angular distance of two angles, 0 .. half a turn. */
static uint32_t Distance(uint32_t a, uint32_t b) {
    uint32_t d = a - b;
    return d > XS_HALF_TURN ? 0u - d : d;
}

int32_t XsWoodworthQ16(uint32_t angle, uint32_t sampleRate) {
    /* theta: distance from straight ahead, folded from behind to the front (0 .. a quarter). */
    uint32_t theta = Distance(angle, XS_QUARTER_TURN);
    if (theta > XS_QUARTER_TURN) theta = XS_HALF_TURN - theta;
    uint64_t radians = ((uint64_t)theta * XS_TWO_PI_Q30) >> 32; /* Q30 */
    uint64_t sum = radians + (uint64_t)XsSinTurns(theta);       /* Q30 */
    uint64_t secondsQ32 = (XS_HEAD_DELAY_Q32 * sum) >> 30;
    return (int32_t)((secondsQ32 * sampleRate) >> 16);
}

static int32_t Shadow(uint32_t incidence) {
    /* 1.2 x incidence (at most 0.6 turn) */
    uint32_t scaled = incidence + incidence / 5u;
    return XS_SHADOW_MEAN_Q28 +
           (int32_t)(((int64_t)XS_SHADOW_SWING_Q30 * XsCosTurns(scaled)) >> 32);
}

void XsHeadTargets(uint32_t angle, int32_t levelQ28, uint32_t sampleRate,
                   int32_t target[XS_P_COUNT]) {
    int32_t itd = XsWoodworthQ16(angle, sampleRate);
    /* The right ear is nearer while the source is right of the median plane. */
    int rightNear = (uint32_t)(angle - XS_QUARTER_TURN) > XS_HALF_TURN;
    int32_t back = -XsSinTurns(angle); /* Q30; positive behind the listener */
    if (back < 0) back = 0;
    target[XS_P_GAIN] = levelQ28;
    target[XS_P_REAR] = XS_Q28_ONE - (int32_t)(((int64_t)XS_REAR_DEPTH_Q30 * back) >> 32);
    target[XS_P_DELAY_LEFT] = rightNear ? itd : 0;
    target[XS_P_DELAY_RIGHT] = rightNear ? 0 : itd;
    target[XS_P_SHADOW_LEFT] = Shadow(Distance(angle, XS_HALF_TURN));
    target[XS_P_SHADOW_RIGHT] = Shadow(Distance(angle, 0));
}

void XsVoiceReset(XsVoice* voice, const int32_t target[XS_P_COUNT]) {
    for (int p = 0; p < XS_P_COUNT; ++p) {
        voice->now[p] = target[p];
        voice->target[p] = target[p];
        voice->step[p] = 0;
    }
    for (uint32_t i = 0; i < XS_HISTORY; ++i)
        voice->history[i] = 0;
    voice->write = 0;
    voice->rearLow = 0;
    voice->earLow[0] = 0;
    voice->earLow[1] = 0;
}

void XsVoiceAim(XsVoice* voice, const int32_t target[XS_P_COUNT], uint32_t frames) {
    if (frames == 0) frames = 1;
    for (int p = 0; p < XS_P_COUNT; ++p) {
        voice->target[p] = target[p];
        voice->step[p] = (target[p] - voice->now[p]) / (int32_t)frames;
    }
}

/* The history `delayQ16` samples back, linearly interpolated. */
static int32_t Delayed(const XsVoice* voice, int32_t delayQ16) {
    uint32_t whole = (uint32_t)delayQ16 >> 16;
    int32_t fraction = delayQ16 & 0xFFFF;
    int32_t a = voice->history[(voice->write - whole) & (XS_HISTORY - 1u)];
    int32_t b = voice->history[(voice->write - whole - 1u) & (XS_HISTORY - 1u)];
    return a + (int32_t)(((int64_t)(b - a) * fraction) >> 16);
}

void XsVoiceRender(XsVoice* voice, const XsHeadFilters* filters, int32_t sample, int32_t ears[2],
                   uint32_t gliding, uint32_t lastGlide) {
    int32_t* now = voice->now;
    if (gliding) {
        for (int p = 0; p < XS_P_COUNT; ++p)
            now[p] = lastGlide ? voice->target[p] : now[p] + voice->step[p];
    }
    voice->rearLow += XsMulQ30(sample - voice->rearLow, filters->rear);
    int32_t dull = voice->rearLow + XsMulQ28(sample - voice->rearLow, now[XS_P_REAR]);
    voice->write = (voice->write + 1u) & (XS_HISTORY - 1u);
    voice->history[voice->write] = XsMulQ28(dull, now[XS_P_GAIN]);
    for (int ear = 0; ear < 2; ++ear) {
        int32_t heard = Delayed(voice, now[XS_P_DELAY_LEFT + ear]);
        int32_t* low = &voice->earLow[ear];
        *low += XsMulQ30(heard - *low, filters->shadow);
        ears[ear] += *low + XsMulQ28(heard - *low, now[XS_P_SHADOW_LEFT + ear]);
    }
}
