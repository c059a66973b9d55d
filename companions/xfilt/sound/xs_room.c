#include "companions/xfilt/sound/xs_room.h"

#include "companions/xfilt/sound/xs_fixed.h"
#include "companions/xfilt/sound/xs_settings.h"

/* 3 log2(10), Q24: a gain of 10^(-3 n / N) is 2^(-3 log2(10) n / N). */
#define XS_DECADES_LOG2_Q24 167198116ull
/* 1 / sqrt(8), Q30. */
#define XS_HADAMARD_SCALE_Q30 379625062
#define XS_FEEDBACK_MAX_Q30 1073634000 /* 0.9999 */

/* Line lengths are mutually prime at 48 kHz and spread over an octave or so, so that the echo
 * density grows fast and no two lines ring together. */
static const XsRoomDesign kRooms[XS_ROOM_LAST] = {
    /* Theater: large and diffuse */
    {1600, 22, 5000, 30, {1789, 2039, 2251, 2473, 2707, 2957, 3163, 3391}},
    /* Bathroom: small, hard walls, short and bright */
    {700, 3, 12000, 35, {331, 379, 443, 491, 547, 607, 661, 727}},
    /* Living room: small, furnished, damped */
    {400, 5, 3500, 22, {541, 613, 691, 761, 829, 907, 983, 1049}},
    /* StoneGallery: long */
    {3200, 35, 6000, 35, {1601, 1907, 2203, 2531, 2851, 3169, 3467, 3803}},
};

const XsRoomDesign* XsRoomDesignOf(uint32_t room) {
    if (room == 0 || room > XS_ROOM_LAST) return 0;
    return &kRooms[room - 1];
}

/* |H(1 kHz)| of the line's low-pass y += c (x - y), Q30: with b = 1 - c,
 * |H|^2 = (1 - b)^2 / (1 - 2 b cos w + b^2). */
static uint32_t DampingAt1k(int32_t c, uint32_t sampleRate) {
    int64_t b = XS_Q30_ONE - c;
    uint32_t w = (uint32_t)XsDivU64((uint64_t)1000 << 32, sampleRate);
    int64_t cosine = XsCosTurns(w);
    uint64_t numerator = (uint64_t)(((int64_t)c * c) >> 30);
    int64_t denominator = XS_Q30_ONE - ((2 * b * cosine) >> 30) + ((b * b) >> 30);
    if (denominator <= 0) return (uint32_t)XS_Q30_ONE;
    uint64_t squared = XsDivU64(numerator << 30, (uint64_t)denominator);
    return XsSqrtU64(squared << 30);
}

void XsRoomSetUp(XsRoom* room, uint32_t code, uint32_t sampleRate) {
    const XsRoomDesign* design = XsRoomDesignOf(code);
    uint32_t used = 0;
    room->room = design != 0 ? code : 0;
    room->preAt = 0;
    room->preLength = 0;
    if (design == 0) return;
    room->damping = XsOnePoleQ30(design->dampingHz, sampleRate);
    uint32_t damped = DampingAt1k(room->damping, sampleRate);
    uint32_t decay = design->rt60Ms * (sampleRate / 1000u); /* samples of 60 dB */
    for (int i = 0; i < XS_ROOM_LINES; ++i) {
        uint32_t length = design->lines48k[i] * (sampleRate / 100u) / 480u;
        uint64_t exponent = XsDivU64(XS_DECADES_LOG2_Q24 * length, decay);
        uint32_t gain = (uint32_t)XsExp2Q30(-(int32_t)exponent);
        uint64_t feedback = XsDivU64((uint64_t)gain << 30, damped);
        if (feedback > XS_FEEDBACK_MAX_Q30) feedback = XS_FEEDBACK_MAX_Q30;
        room->feedback[i] = (int32_t)feedback;
        room->length[i] = length;
        room->start[i] = used;
        room->at[i] = 0;
        room->low[i] = 0;
        used += length;
    }
    room->preLength = design->preDelayMs * (sampleRate / 1000u);
    room->preStart[0] = used;
    room->preStart[1] = used + room->preLength;
    used += 2 * room->preLength;
    for (uint32_t i = 0; i < used && i < XS_ROOM_POOL; ++i)
        room->pool[i] = 0;
}

/* Eight-point Walsh-Hadamard transform in place, scaled to keep energy. */
static void Hadamard(int32_t v[XS_ROOM_LINES]) {
    for (int span = 1; span < XS_ROOM_LINES; span *= 2) {
        for (int i = 0; i < XS_ROOM_LINES; i += 2 * span) {
            for (int j = i; j < i + span; ++j) {
                int32_t a = v[j];
                int32_t b = v[j + span];
                v[j] = a + b;
                v[j + span] = a - b;
            }
        }
    }
    for (int i = 0; i < XS_ROOM_LINES; ++i)
        v[i] = XsMulQ30(v[i], XS_HADAMARD_SCALE_Q30);
}

/* Signs of the two outputs: rows 1 and 2 of the Hadamard matrix. */
static const int8_t kLeftSigns[XS_ROOM_LINES] = {1, -1, 1, -1, 1, -1, 1, -1};
static const int8_t kRightSigns[XS_ROOM_LINES] = {1, 1, -1, -1, 1, 1, -1, -1};

void XsRoomRender(XsRoom* room, int32_t left, int32_t right, int32_t out[2]) {
    out[0] = 0;
    out[1] = 0;
    if (room->room == 0) return;
    if (room->preLength != 0) {
        int32_t* preLeft = &room->pool[room->preStart[0] + room->preAt];
        int32_t* preRight = &room->pool[room->preStart[1] + room->preAt];
        int32_t delayedLeft = *preLeft;
        int32_t delayedRight = *preRight;
        *preLeft = left;
        *preRight = right;
        left = delayedLeft;
        right = delayedRight;
        if (++room->preAt == room->preLength) room->preAt = 0;
    }
    int32_t lines[XS_ROOM_LINES];
    int32_t sumLeft = 0;
    int32_t sumRight = 0;
    for (int i = 0; i < XS_ROOM_LINES; ++i) {
        int32_t oldest = room->pool[room->start[i] + room->at[i]];
        sumLeft += kLeftSigns[i] * oldest;
        sumRight += kRightSigns[i] * oldest;
        room->low[i] += XsMulQ30(oldest - room->low[i], room->damping);
        lines[i] = XsMulQ30(room->low[i], room->feedback[i]);
    }
    Hadamard(lines);
    for (int i = 0; i < XS_ROOM_LINES; ++i) {
        int32_t input = (i & 1) ? right : left;
        room->pool[room->start[i] + room->at[i]] = lines[i] + ((i & 2) ? -input : input);
        if (++room->at[i] == room->length[i]) room->at[i] = 0;
    }
    out[0] = XsMulQ30(sumLeft, XS_HADAMARD_SCALE_Q30);
    out[1] = XsMulQ30(sumRight, XS_HADAMARD_SCALE_Q30);
}
