/*
 * Wraps waveform audio input from the mapped default device, with completion messages sent to a
 * window. Buffers follow Open, PrepareHeader, AddBuffer and Start, and at the end Stop or Reset,
 * UnprepareHeader and Close. Each prepared header is a heap WAVEHDR named by its address and
 * recorded in headers_. Only recorded headers can be added or unprepared, and each is freed once,
 * either when it is unprepared or in the destructor.
 */
#include "platform/win32/win32_wave_in.h"

// clang-format off
#include <windows.h>
#include <mmsystem.h>

#include "platform/win32/native.h"
// clang-format on

namespace platform::win32 {

namespace {

WAVEHDR* Header(Handle h) {
    return Native<WAVEHDR*>(h);
}

}  // namespace

// Frees whatever headers were never unprepared.
Win32WaveIn::~Win32WaveIn() {
    for (std::uintptr_t h : headers_)
        delete Header(h);
}

MmResult Win32WaveIn::Open(const WaveFormat& format, Handle window, Handle& waveIn) {
    WAVEFORMATEX native{};
    native.wFormatTag = format.formatTag;
    native.nChannels = format.channels;
    native.nSamplesPerSec = format.samplesPerSec;
    native.nAvgBytesPerSec = format.avgBytesPerSec;
    native.nBlockAlign = format.blockAlign;
    native.wBitsPerSample = format.bitsPerSample;
    // No extra format bytes follow the structure.
    native.cbSize = 0;
    HWAVEIN h = nullptr;
    MMRESULT result =
        waveInOpen(&h, WAVE_MAPPER, &native, static_cast<DWORD_PTR>(window), 0, CALLBACK_WINDOW);
    // waveIn stays 0 unless the device opened.
    waveIn = result == MMSYSERR_NOERROR ? ToHandle(h) : 0;
    return result;
}

MmResult Win32WaveIn::PrepareHeader(Handle waveIn, std::uint8_t* data, std::uint32_t length,
                                    std::uintptr_t& header) {
    header = 0;
    auto* native = new WAVEHDR{};
    native->lpData = reinterpret_cast<LPSTR>(data);
    native->dwBufferLength = length;
    native->dwLoops = 1;
    MMRESULT result = waveInPrepareHeader(Native<HWAVEIN>(waveIn), native, sizeof(WAVEHDR));
    // A header the device refuses is freed at once and never recorded, and header stays 0.
    if (result != MMSYSERR_NOERROR) {
        delete native;
        return result;
    }
    header = ToHandle(native);
    headers_.insert(header);
    return result;
}

MmResult Win32WaveIn::UnprepareHeader(Handle waveIn, std::uintptr_t header) {
    if (headers_.count(header) == 0) return MMSYSERR_INVALPARAM;
    MMRESULT result =
        waveInUnprepareHeader(Native<HWAVEIN>(waveIn), Header(header), sizeof(WAVEHDR));
    // A buffer the device still holds stays recorded and allocated, so the call can be repeated
    // after Reset returns the buffer.
    if (result == WAVERR_STILLPLAYING) return result;
    headers_.erase(header);
    delete Header(header);
    return result;
}

MmResult Win32WaveIn::AddBuffer(Handle waveIn, std::uintptr_t header) {
    if (headers_.count(header) == 0) return WAVERR_UNPREPARED;
    return waveInAddBuffer(Native<HWAVEIN>(waveIn), Header(header), sizeof(WAVEHDR));
}

MmResult Win32WaveIn::Start(Handle waveIn) {
    return waveInStart(Native<HWAVEIN>(waveIn));
}
MmResult Win32WaveIn::Stop(Handle waveIn) {
    return waveInStop(Native<HWAVEIN>(waveIn));
}
MmResult Win32WaveIn::Reset(Handle waveIn) {
    return waveInReset(Native<HWAVEIN>(waveIn));
}
MmResult Win32WaveIn::Close(Handle waveIn) {
    return waveInClose(Native<HWAVEIN>(waveIn));
}

}  // namespace platform::win32
