/* Integer arithmetic of the sound core: products, sine, powers of two, division and square
 * root without the FPU and without the compiler's run-time library (a 32-bit kernel has
 * neither a saved FPU state nor 64-bit division helpers). */
#ifndef COMPANIONS_XFILT_SOUND_XS_FIXED_H
#define COMPANIONS_XFILT_SOUND_XS_FIXED_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Formats: Qn holds x * 2^n. Samples are Q23 (24-bit full scale is 1.0). Angles are unsigned
 * 32-bit fractions of a full turn (2^32 is 2 pi), so that they wrap by themselves. */
#define XS_Q30_ONE ((int32_t)1 << 30)
#define XS_Q28_ONE ((int32_t)1 << 28)
#define XS_QUARTER_TURN 0x40000000u

static inline int32_t XsMulQ30(int32_t a, int32_t b) {
    return (int32_t)(((int64_t)a * b) >> 30);
}

static inline int32_t XsMulQ28(int32_t a, int32_t b) {
    return (int32_t)(((int64_t)a * b) >> 28);
}

/* sin of an angle in turns, Q30 (error below 4e-6). */
int32_t XsSinTurns(uint32_t angle);

static inline int32_t XsCosTurns(uint32_t angle) {
    return XsSinTurns(angle + XS_QUARTER_TURN);
}

/* 2^x for x <= 0 given in Q24; Q30 (relative error below 2e-5). */
int32_t XsExp2Q30(int32_t exponentQ24);

/* The coefficient of a one-pole low-pass y += c (x - y) with its corner at `cornerHz`:
 * c = 1 - e^(-2 pi fc / fs), Q30. */
int32_t XsOnePoleQ30(uint32_t cornerHz, uint32_t sampleRate);

/* Quotient of unsigned 64-bit values by shifting and subtracting; 0 for a zero divisor. */
uint64_t XsDivU64(uint64_t numerator, uint64_t divisor);

/* Integer square root (floor). */
uint32_t XsSqrtU64(uint64_t value);

#ifdef __cplusplus
}
#endif

#endif
