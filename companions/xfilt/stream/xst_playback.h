/* One playback stream through the sound core, fed with the bytes of the device's transfers in
 * the order they go down. The core takes whole frames; a frame that a transfer ends inside is
 * gathered here and processed when its last byte arrives. Plain C without any system header. */
#ifndef COMPANIONS_XFILT_STREAM_XST_PLAYBACK_H
#define COMPANIONS_XFILT_STREAM_XST_PLAYBACK_H

#include <stddef.h>
#include <stdint.h>

#include "companions/xfilt/sound/xs_stream.h"

#ifdef __cplusplus
extern "C" {
#endif

#define XST_MAX_FRAME_BYTES 32u /* 8 channels of 4 bytes */

typedef struct XstPlayback {
    uint32_t frameBytes; /* 0: stopped, everything passes untouched */
    uint32_t carried;    /* bytes of a split frame that went down already */
    uint8_t split[XST_MAX_FRAME_BYTES];
    XsStream stream;
} XstPlayback;

/* Stops the stream: nothing is processed until the next start. */
void XstPlaybackStop(XstPlayback* playback);

/* Starts the stream afresh in `format` (the core's state and any split frame are dropped);
 * -1 and stopped when the core does not take the format. */
int XstPlaybackStart(XstPlayback* playback, const XsFormat* format);

/* Processes the next `size` bytes of the stream in place with the control's settings.
 *
 * Whole frames are processed where they lie. Transfers normally end on a frame boundary (each
 * packet holds whole frames); when one ends inside a frame, the bytes of that frame that leave
 * with it cannot wait for the rest: they go down as they came, and the frame is processed once
 * its last byte has arrived, so the core still sees every frame once and in order, and the
 * frame's remaining bytes leave processed. */
void XstPlaybackProcess(XstPlayback* playback, const XsControl* control, uint8_t* bytes,
                        uint32_t size);

#ifdef __cplusplus
}
#endif

#endif
