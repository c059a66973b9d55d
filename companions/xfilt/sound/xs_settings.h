/* The sound settings that the control requests set: room, virtual 7.1 switch, and per speaker
 * a level factor and an angle, converted once from the request's IEEE-754 floats with integer
 * operations. A request writer publishes them through a double buffer that the stream reads
 * without a lock. */
#ifndef COMPANIONS_XFILT_SOUND_XS_SETTINGS_H
#define COMPANIONS_XFILT_SOUND_XS_SETTINGS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Speakers in the order of the request's block. */
enum { XS_L, XS_R, XS_C, XS_SUB, XS_LS, XS_RS, XS_LB, XS_RB, XS_SPEAKERS };

#define XS_ROOM_LAST 4u /* 0 none, 1 Theater, 2 Bathroom, 3 Living room, 4 StoneGallery */
#define XS_BLOCK_BYTES 64u
/* Level factors above +6 dB (a factor of 2, Q28) are cut to it. */
#define XS_LEVEL_CAP_Q28 ((int32_t)1 << 29)

typedef struct XsSettings {
    uint32_t virtualOn;
    uint32_t room;
    int32_t level[XS_SPEAKERS];  /* Q28, 0 .. XS_LEVEL_CAP_Q28 */
    uint32_t angle[XS_SPEAKERS]; /* turns, anticlockwise from the right; a quarter is ahead */
} XsSettings;

/* Written by one request at a time (the caller serialises writers), read by any number of
 * streams. slot[published & 1] is the current set. */
typedef struct XsControl {
    XsSettings slot[2];
    volatile uint32_t published;
} XsControl;

/* Room none, virtual 7.1 off, every level 1 (0 dB), angles 0. */
void XsControlInit(XsControl* control);

/* The virtual 7.1 request: enable 0 or 1 and the block of eight level factors and eight angles
 * (little-endian floats). A NaN, infinity, denormal or negative number (other than -0), or an
 * enable above 1, refuses the whole request: 0 published, -1 refused and nothing changed. */
int XsControlSetVirtual(XsControl* control, uint32_t enable, const uint8_t* block);

/* The effect request: 0 published, -1 refused (a code above XS_ROOM_LAST). */
int XsControlSetRoom(XsControl* control, uint32_t room);

/* The sequence number of the current set; it changes with every publication. */
uint32_t XsControlSequence(const XsControl* control);

/* Copies the current set and its sequence number: 1 done, 0 when a writer published during
 * the copy (*out is then undefined; the caller keeps its own set and tries at its next call). */
int XsControlRead(const XsControl* control, XsSettings* out, uint32_t* sequence);

/* One float's bits as a level factor (Q28, capped) or as an angle (turns); -1 refuses it. */
int XsLevelFromBits(uint32_t bits, int32_t* levelQ28);
int XsAngleFromBits(uint32_t bits, uint32_t* angle);

#ifdef __cplusplus
}
#endif

#endif
