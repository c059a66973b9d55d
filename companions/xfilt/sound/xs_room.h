/* The room effects: a feedback delay network of eight lines with an orthogonal (Hadamard)
 * feedback matrix, a low-pass in every line for the high-frequency damping, per-line gains
 * that give the room's decay time at 1 kHz, and a stereo pre-delay before it. The left input
 * feeds the even lines and the right input the odd ones; the two outputs take orthogonal sign
 * patterns of the lines, so the tail is wide and decorrelated. */
#ifndef COMPANIONS_XFILT_SOUND_XS_ROOM_H
#define COMPANIONS_XFILT_SOUND_XS_ROOM_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define XS_ROOM_LINES 8
/* Room of the longest lines: eight lines and two pre-delays at 96 kHz. */
#define XS_ROOM_POOL 51200u

typedef struct XsRoomDesign {
    uint32_t rt60Ms;     /* decay time at 1 kHz */
    uint32_t preDelayMs; /* before the first reflection */
    uint32_t dampingHz;  /* corner of the low-pass in every line */
    uint32_t wetPercent; /* gain of the room's return against the dry sound (which stays 1) */
    uint32_t lines48k[XS_ROOM_LINES]; /* line lengths at 48 kHz, samples */
} XsRoomDesign;

typedef struct XsRoom {
    uint32_t room;                   /* 0: no room set up */
    int32_t feedback[XS_ROOM_LINES]; /* Q30 */
    int32_t damping;                 /* Q30 */
    uint32_t length[XS_ROOM_LINES];
    uint32_t start[XS_ROOM_LINES];
    uint32_t at[XS_ROOM_LINES];
    int32_t low[XS_ROOM_LINES];
    uint32_t preLength;
    uint32_t preStart[2];
    uint32_t preAt;
    int32_t pool[XS_ROOM_POOL];
} XsRoom;

/* The design of rooms 1 .. XS_ROOM_LAST; NULL for any other code. */
const XsRoomDesign* XsRoomDesignOf(uint32_t room);

/* Sets the room up for a sample rate (8 kHz .. 96 kHz) with silent lines; room 0 makes it
 * silent and idle. Bounded work: clears at most XS_ROOM_POOL samples. */
void XsRoomSetUp(XsRoom* room, uint32_t code, uint32_t sampleRate);

/* One stereo sample in (Q23), the room's return out (before the wet gain). */
void XsRoomRender(XsRoom* room, int32_t left, int32_t right, int32_t out[2]);

#ifdef __cplusplus
}
#endif

#endif
