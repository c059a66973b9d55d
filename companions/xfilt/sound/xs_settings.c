/*
 * Converts the control requests' float fields to fixed-point settings and passes them from one
 * writer to the stream readers through two slots and a counter. Every float of a request is
 * screened by SplitFloat and scaled with shifts and rounding before any slot is touched. A writer
 * copies the current slot into the other one (NextSlot), changes it, then bumps `published`
 * (Publish); the counter's low bit names the current slot. XsControlRead copies that slot and
 * rereads the counter to catch a publication made during the copy.
 */
#include "companions/xfilt/sound/xs_settings.h"

/* 2^40 / (2 pi): radians to turns. */
#define XS_TURNS_PER_RADIAN_Q40 174992710548ull

/* Exponent and mantissa (hidden bit included) of a finite, normal, non-negative float; -0 and
 * +0 give mantissa 0. -1 for NaN, infinity, denormals and negatives. */
static int SplitFloat(uint32_t bits, int32_t* exponent, uint32_t* mantissa) {
    uint32_t biased = (bits >> 23) & 0xFFu;
    uint32_t fraction = bits & 0x7FFFFFu;
    /* The sign bit is masked off here, so -0 counts as zero before the sign test below refuses
       other negatives. */
    if ((bits & 0x7FFFFFFFu) == 0) {
        *exponent = 0;
        *mantissa = 0;
        return 0;
    }
    if (biased == 0xFFu || biased == 0 || (bits >> 31) != 0) return -1;
    *exponent = (int32_t)biased;
    *mantissa = fraction | 0x800000u;
    return 0;
}

int XsLevelFromBits(uint32_t bits, int32_t* levelQ28) {
    int32_t exponent;
    uint32_t mantissa;
    if (SplitFloat(bits, &exponent, &mantissa) != 0) return -1;
    /* value = mantissa * 2^(exponent - 150); Q28 shifts by exponent - 122. */
    int32_t shift = exponent - 122;
    uint64_t q28;
    /* Below shift -24 even the rounded result would be 0; the last branch rounds to nearest by
       adding half the dropped unit before shifting. */
    if (mantissa == 0 || shift < -24)
        q28 = 0;
    else if (shift >= 6)
        q28 = (uint64_t)XS_LEVEL_CAP_Q28;
    else if (shift >= 0)
        q28 = (uint64_t)mantissa << shift;
    else
        q28 = ((uint64_t)mantissa + ((uint64_t)1 << (-shift - 1))) >> -shift;
    if (q28 > (uint64_t)XS_LEVEL_CAP_Q28) q28 = (uint64_t)XS_LEVEL_CAP_Q28;
    *levelQ28 = (int32_t)q28;
    return 0;
}

int XsAngleFromBits(uint32_t bits, uint32_t* angle) {
    int32_t exponent;
    uint32_t mantissa;
    if (SplitFloat(bits, &exponent, &mantissa) != 0) return -1;
    /* turns * 2^32 = mantissa * 2^(exponent - 150) / (2 pi) * 2^32
     *             = mantissa * K40 * 2^(exponent - 158); the product is below 2^62. Bits above
     *             2^32 are whole turns and drop off. */
    uint64_t product = (uint64_t)mantissa * XS_TURNS_PER_RADIAN_Q40;
    int32_t shift = exponent - 158;
    uint64_t turns;
    /* C leaves 64-bit shifts of 64 or more undefined; at these counts the kept 32 bits would be
       zero anyway. */
    if (mantissa == 0 || shift >= 64 || shift <= -63)
        turns = 0;
    else if (shift >= 0)
        turns = product << shift;
    else
        turns = (product + ((uint64_t)1 << (-shift - 1))) >> -shift;
    *angle = (uint32_t)turns;
    return 0;
}

void XsControlInit(XsControl* control) {
    for (int s = 0; s < 2; ++s) {
        XsSettings* set = &control->slot[s];
        set->virtualOn = 0;
        set->room = 0;
        for (int i = 0; i < XS_SPEAKERS; ++i) {
            set->level[i] = ((int32_t)1 << 28);
            set->angle[i] = 0;
        }
    }
    /* An odd count makes slot[1] current, and the first publication switches to slot[0]. */
    control->published = 1;
}

static uint32_t Le32(const uint8_t* p) {
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

/* The writer's copy of the current set, to be changed and published. */
static XsSettings* NextSlot(XsControl* control) {
    /* Relaxed suffices because only the serialised writer changes the counter; the copy carries
       over the fields a request leaves alone. */
    uint32_t current = __atomic_load_n(&control->published, __ATOMIC_RELAXED);
    XsSettings* next = &control->slot[(current + 1) & 1u];
    *next = control->slot[current & 1u];
    return next;
}

static void Publish(XsControl* control) {
    /* Release ordering makes the slot's writes visible to a reader that acquires the new count. */
    __atomic_fetch_add(&control->published, 1u, __ATOMIC_RELEASE);
}

int XsControlSetVirtual(XsControl* control, uint32_t enable, const uint8_t* block) {
    int32_t level[XS_SPEAKERS];
    uint32_t angle[XS_SPEAKERS];
    /* All sixteen floats are checked before NextSlot, so a refusal publishes nothing. Levels
       occupy bytes 0..31 and angles bytes 32..63. */
    if (enable > 1) return -1;
    for (int i = 0; i < XS_SPEAKERS; ++i) {
        if (XsLevelFromBits(Le32(block + 4 * i), &level[i]) != 0) return -1;
        if (XsAngleFromBits(Le32(block + 32 + 4 * i), &angle[i]) != 0) return -1;
    }
    XsSettings* next = NextSlot(control);
    next->virtualOn = enable;
    for (int i = 0; i < XS_SPEAKERS; ++i) {
        next->level[i] = level[i];
        next->angle[i] = angle[i];
    }
    Publish(control);
    return 0;
}

int XsControlSetRoom(XsControl* control, uint32_t room) {
    if (room > XS_ROOM_LAST) return -1;
    XsSettings* next = NextSlot(control);
    next->room = room;
    Publish(control);
    return 0;
}

uint32_t XsControlSequence(const XsControl* control) {
    return __atomic_load_n(&control->published, __ATOMIC_ACQUIRE);
}

int XsControlRead(const XsControl* control, XsSettings* out, uint32_t* sequence) {
    uint32_t before = __atomic_load_n(&control->published, __ATOMIC_ACQUIRE);
    *out = control->slot[before & 1u];
    /* A writer only rewrites this slot after one more publication, so an unchanged count means the
       copy is whole. */
    __atomic_thread_fence(__ATOMIC_ACQUIRE);
    uint32_t after = __atomic_load_n(&control->published, __ATOMIC_RELAXED);
    *sequence = before;
    return before == after;
}
