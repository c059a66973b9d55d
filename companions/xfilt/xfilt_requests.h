/* The extension driver's side of the control channel: the four buffered requests, checked and
 * answered against the driver's state, and the names of its control devices. Plain C without
 * any system header, so that the kernel-mode driver and the native tests share it. */
#ifndef COMPANIONS_XFILT_XFILT_REQUESTS_H
#define COMPANIONS_XFILT_XFILT_REQUESTS_H

#include <stddef.h>
#include <stdint.h>

#include "companions/xfilt/sound/xs_settings.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Device I/O control codes: FILE_DEVICE_UNKNOWN, METHOD_BUFFERED, FILE_ANY_ACCESS. */
#define XFILT_CODE_CONTROL_WORD 0x00223028u
#define XFILT_CODE_EFFECT 0x002230F0u
#define XFILT_CODE_VIRTUAL 0x00223140u
#define XFILT_CODE_STATUS 0x00223190u

#define XFILT_CONTROL_WORDS 16u
#define XFILT_EFFECT_LAST 4u   /* 0 none, 1 Theater, 2 Bathroom, 3 Living room, 4 StoneGallery */
#define XFILT_VIRTUAL_SIZE 72u /* enable word after a zero word, then sixteen floats */
#define XFILT_SPEAKER_BLOCK_SIZE 64u /* eight level factors, eight angles */

/* Control word operations (offset 0 of the request). */
#define XFILT_OP_READ 1u
#define XFILT_OP_WRITE 2u

/* Status value bits. */
#define XFILT_STATUS_ATTACHED 0x1u  /* a supported device (or the stand-alone name) is served */
#define XFILT_STATUS_VIRTUAL 0x2u   /* virtual 7.1 is on */
#define XFILT_STATUS_EFFECT_SHIFT 8 /* bits 8..15: the effect code */

typedef enum XfiltOutcome {
    XFILT_DONE = 0,
    XFILT_UNKNOWN_CODE = 1, /* not one of the four codes */
    XFILT_BAD_SIZE = 2,     /* input or output of the wrong length */
    XFILT_BAD_PARAMETER = 3 /* right size, value out of range */
} XfiltOutcome;

typedef struct XfiltState {
    uint32_t controlWords[XFILT_CONTROL_WORDS];
    uint32_t effect;
    uint32_t virtualEnable;
    uint8_t speakerBlock[XFILT_SPEAKER_BLOCK_SIZE]; /* as received, little-endian floats */
    uint32_t attached;                              /* devices served now */
    XsControl sound; /* the room and the stage as the streams take them */
} XfiltState;

/* Answers one request. `in` and `out` may be the same buffer (METHOD_BUFFERED): the input is
 * read whole before anything is written. `returned` is the byte count of the answer (0 unless
 * XFILT_DONE). A refused request leaves the state unchanged: a virtual 7.1 request whose block
 * holds a NaN, an infinity, a denormal or a negative number is XFILT_BAD_PARAMETER. The effect
 * and the virtual 7.1 request publish their settings to the streams (`sound`). One request at a
 * time; a zeroed state is the initial one (nothing on). */
XfiltOutcome XfiltHandleRequest(XfiltState* state, uint32_t code, const uint8_t* in,
                                uint32_t inSize, uint8_t* out, uint32_t outSize,
                                uint32_t* returned);

/* Vendor and product ID of a USB hardware ID ("USB\VID_D47A&PID_7A1B&..."), upper- or
 * lower-case hexadecimal, exactly four digits each. 0 when the ID is no such text. */
int XfiltParseHardwareId(const uint16_t* id, size_t length, uint16_t* vendorId,
                         uint16_t* productId);

/* "\DosDevices\Class#Tonebridge&VVVV&PPPP" (four upper-case hexadecimal digits each) into
 * `name`, zero-terminated; the number of characters without the terminator, 0 when `capacity`
 * is too small. */
size_t XfiltFormatLinkName(uint16_t vendorId, uint16_t productId, uint16_t* name, size_t capacity);

/* The fixed name every running copy offers, zero-terminated UTF-16. */
extern const uint16_t kXfiltFixedLinkName[];

#ifdef __cplusplus
}
#endif

#endif
