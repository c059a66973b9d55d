/*
 * Fixed-point routines built only from integer adds, multiplies, shifts and compares, with no
 * 64-bit division operator. The sine reduces any angle to the first quadrant and then evaluates a
 * Taylor polynomial. The power of two splits its exponent into a whole part used as a shift and a
 * fraction fed to a polynomial. The one-pole coefficient is built from the power of two, and the
 * division and square root work one bit at a time.
 */
#include "companions/xfilt/sound/xs_fixed.h"

/* pi / 2 and the Taylor coefficients of sine up to x^9, Q30. */
#define XS_HALF_PI_Q30 1686629713
#define XS_SIN_C3 178956971 /* 1/3! */
#define XS_SIN_C5 8947849   /* 1/5! */
#define XS_SIN_C7 213044    /* 1/7! */
#define XS_SIN_C9 2959      /* 1/9! */

int32_t XsSinTurns(uint32_t angle) {
    /* The top two bits give the quadrant. Odd quadrants are mirrored so that the angle runs back
       down from a quarter turn, and the upper two quadrants negate the result. */
    uint32_t quadrant = angle >> 30;
    int64_t within = (int64_t)(angle & 0x3FFFFFFFu); /* Q30 of a quarter turn */
    if (quadrant & 1u) within = ((int64_t)1 << 30) - within;
    int64_t x = (within * XS_HALF_PI_Q30) >> 30; /* radians, 0 .. pi/2 */
    int64_t x2 = (x * x) >> 30;
    /* Horner form of x(1 - x²/3! + x⁴/5! - x⁶/7! + x⁸/9!), working from the innermost term
       outward. */
    int64_t p = XS_SIN_C7 - ((x2 * XS_SIN_C9) >> 30);
    p = XS_SIN_C5 - ((x2 * p) >> 30);
    p = XS_SIN_C3 - ((x2 * p) >> 30);
    p = ((int64_t)1 << 30) - ((x2 * p) >> 30);
    int64_t sine = (x * p) >> 30;
    /* At a quarter turn the polynomial can land slightly above 1.0, so the result is clamped
       there. */
    if (sine > ((int64_t)1 << 30)) sine = (int64_t)1 << 30;
    return (int32_t)(quadrant >= 2 ? -sine : sine);
}

/* (ln 2)^k / k!, Q30: 2^f = e^(f ln 2) for 0 <= f < 1. */
#define XS_EXP_C1 744261118
#define XS_EXP_C2 257941248
#define XS_EXP_C3 59597083
#define XS_EXP_C4 10327387
#define XS_EXP_C5 1431680

int32_t XsExp2Q30(int32_t exponentQ24) {
    /* Positive exponents are clamped to 0, so the result never exceeds 1.0. */
    if (exponentQ24 > 0) exponentQ24 = 0;
    int32_t whole = exponentQ24 >> 24;                                  /* floor */
    /* For example, -1.5 in Q24 gives whole = -2 and a fraction of 0.5. The polynomial then gives
       about 1.414, and shifting by 2 gives about 0.354. */
    int64_t fraction = (int64_t)(exponentQ24 - whole * (1 << 24)) << 6; /* Q30, 0 .. 1 */
    int64_t p = XS_EXP_C5;
    p = XS_EXP_C4 + ((fraction * p) >> 30);
    p = XS_EXP_C3 + ((fraction * p) >> 30);
    p = XS_EXP_C2 + ((fraction * p) >> 30);
    p = XS_EXP_C1 + ((fraction * p) >> 30);
    p = ((int64_t)1 << 30) + ((fraction * p) >> 30); /* 1 .. 2, Q30 */
    int32_t shift = -whole;
    /* Shifting a 64-bit value by 64 or more is undefined, so very small results return 0 directly. */
    if (shift >= 62) return 0;
    return (int32_t)(p >> shift);
}

/* 2 pi log2(e), Q24. */
#define XS_TWO_PI_LOG2E_Q24 152080770ull

int32_t XsOnePoleQ30(uint32_t cornerHz, uint32_t sampleRate) {
    uint64_t exponent = XsDivU64(XS_TWO_PI_LOG2E_Q24 * cornerHz, sampleRate);
    /* Clamping keeps the exponent within int32 so that its negation below fits. */
    if (exponent > 0x7FFFFFFFull) exponent = 0x7FFFFFFFull;
    return XS_Q30_ONE - XsExp2Q30(-(int32_t)exponent);
}

uint64_t XsDivU64(uint64_t numerator, uint64_t divisor) {
    if (divisor == 0) return 0;
    uint64_t quotient = 0;
    uint64_t remainder = 0;
    /* Restoring long division: each numerator bit is moved into the remainder, and the divisor is
       subtracted whenever it fits. */
    for (int bit = 63; bit >= 0; --bit) {
        remainder = (remainder << 1) | ((numerator >> bit) & 1u);
        if (remainder >= divisor) {
            remainder -= divisor;
            quotient |= (uint64_t)1 << bit;
        }
    }
    return quotient;
}

uint32_t XsSqrtU64(uint64_t value) {
    uint64_t root = 0;
    uint64_t bit = (uint64_t)1 << 62;
    /* The starting bit is the largest power of four not above the value. For example, for 10 the
       steps give root 4, then 3, and 3 is the floor of √10. */
    while (bit > value)
        bit >>= 2;
    while (bit != 0) {
        if (value >= root + bit) {
            value -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
        bit >>= 2;
    }
    return (uint32_t)root;
}
