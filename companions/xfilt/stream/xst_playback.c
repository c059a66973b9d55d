/*
 * Carries one stream's frame position across calls. Start sets the frame size and Stop clears it
 * to 0. Process hands whole frames to the core in place and keeps the bytes of a frame that a call
 * ends inside in `split`.
 */
#include "companions/xfilt/stream/xst_playback.h"

void XstPlaybackStop(XstPlayback* playback) {
    playback->frameBytes = 0;
    playback->carried = 0;
}

int XstPlaybackStart(XstPlayback* playback, const XsFormat* format) {
    XstPlaybackStop(playback);
    uint32_t frameBytes = format->channels * format->bytesPerSample;
    if (frameBytes == 0 || frameBytes > XST_MAX_FRAME_BYTES) return -1;
    if (XsStreamInit(&playback->stream, format) != 0) return -1;
    playback->frameBytes = frameBytes;
    return 0;
}

void XstPlaybackProcess(XstPlayback* playback, const XsControl* control, uint8_t* bytes,
                        uint32_t size) {
    uint32_t frameBytes = playback->frameBytes;
    if (frameBytes == 0 || bytes == NULL) return;
    uint32_t at = 0;
    /* For example, with 4-byte frames, 3 bytes carried and 10 new: the first byte completes the
       frame, which is processed in `split`, and only that byte is written back. The next 8 bytes
       are two frames, and the last byte is carried. */
    if (playback->carried != 0) {
        uint32_t before = playback->carried;
        uint32_t take = frameBytes - before;
        if (take > size) take = size;
        for (uint32_t i = 0; i < take; ++i)
            playback->split[before + i] = bytes[i];
        playback->carried = before + take;
        at = take;
        if (playback->carried < frameBytes) return;
        XsStreamProcess(&playback->stream, control, playback->split, 1);
        for (uint32_t i = 0; i < take; ++i)
            bytes[i] = playback->split[before + i];
        playback->carried = 0;
    }
    uint32_t frames = (size - at) / frameBytes;
    if (frames != 0) XsStreamProcess(&playback->stream, control, bytes + at, frames);
    at += frames * frameBytes;
    for (uint32_t i = 0; at + i < size; ++i)
        playback->split[i] = bytes[at + i];
    playback->carried = size - at;
}
