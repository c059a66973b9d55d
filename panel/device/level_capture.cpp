#include "panel/device/level_capture.h"

#include <algorithm>
#include <cstdlib>

namespace panel::device {

using platform::Handle;
namespace mm = platform::mm;

namespace {

using BufferList = std::vector<std::unique_ptr<CaptureBuffer>>;

bool IsCurrent(const DeviceState& state, const CaptureBuffer& buffer) {
    return state.WaveIn != 0 && buffer.waveIn == state.WaveIn &&
           buffer.capture == state.CaptureNumber;
}

// Unprepares the buffer's header (its capture may be closed already) and frees the buffer.
BufferList::iterator Free(platform::WaveIn& waveIn, BufferList& buffers, BufferList::iterator it) {
    (void)waveIn.UnprepareHeader((*it)->waveIn, (*it)->header);
    return buffers.erase(it);
}

bool IsOf(const CaptureBuffer& buffer, Handle capture, std::uint32_t number) {
    return buffer.waveIn == capture && buffer.capture == number;
}

// After the last buffer of an abandoned capture came back: frees what is left of it (buffers
// that never went back to the driver) and closes it.
void CloseWhenAllBack(platform::WaveIn& waveIn, BufferList& buffers, Handle capture,
                      std::uint32_t number) {
    for (const auto& buffer : buffers)
        if (IsOf(*buffer, capture, number) && buffer->queued) return;
    for (auto it = buffers.begin(); it != buffers.end();)
        it = IsOf(**it, capture, number) ? Free(waveIn, buffers, it) : std::next(it);
    (void)waveIn.Reset(capture);
    (void)waveIn.Close(capture);
}

}  // namespace

void StartLevelCapture(platform::WaveIn& waveIn, DeviceState& state, Handle window) {
    if (state.WaveIn != 0) StopLevelCapture(waveIn, state);
    Handle capture = 0;
    // The port's default format is the meter's: PCM, mono, 8000 samples of 8 bits a second.
    if (waveIn.Open(platform::WaveFormat{}, window, capture) != mm::kNoError) return;
    state.WaveIn = capture;
    ++state.CaptureNumber;
    std::vector<CaptureBuffer*> prepared;
    for (int i = 0; i < 2; ++i) {
        auto buffer = std::make_unique<CaptureBuffer>();
        buffer->waveIn = capture;
        buffer->capture = state.CaptureNumber;
        if (waveIn.PrepareHeader(capture, buffer->data.data(), CaptureBuffer::kSize,
                                 buffer->header) != mm::kNoError)
            continue;
        prepared.push_back(buffer.get());
        state.CaptureBuffers.push_back(std::move(buffer));
    }
    for (CaptureBuffer* buffer : prepared)
        buffer->queued = waveIn.AddBuffer(capture, buffer->header) == mm::kNoError;
    (void)waveIn.Start(capture);
}

void StopLevelCapture(platform::WaveIn& waveIn, DeviceState& state) {
    const Handle capture = state.WaveIn;
    if (capture == 0) return;
    (void)waveIn.Stop(capture);
    (void)waveIn.Reset(capture);  // hands every queued buffer back as MM_WIM_DATA
    auto& buffers = state.CaptureBuffers;
    for (auto it = buffers.begin(); it != buffers.end();) {
        CaptureBuffer& buffer = **it;
        if (!IsCurrent(state, buffer)) {
            ++it;
            continue;
        }
        buffer.stopped = true;
        // A buffer whose message is still on the way is freed when it arrives.
        it = buffer.queued ? std::next(it) : Free(waveIn, buffers, it);
    }
    (void)waveIn.Close(capture);
    state.WaveIn = 0;
}

void AbandonLevelCapture(DeviceState& state) {
    state.WaveIn = 0;
}

LevelReading MeasureLevel(const CaptureBuffer& buffer, int micProgressLength) {
    unsigned sum = 0;
    for (std::uint8_t sample : buffer.data)
        sum += static_cast<unsigned>(std::abs(sample - 128));
    unsigned average = sum / CaptureBuffer::kSize;
    LevelReading reading;
    std::int64_t level = (2 * static_cast<std::int64_t>(micProgressLength) * average) >> 7;
    reading.level = static_cast<unsigned>(std::max<std::int64_t>(level, 0));
    if (reading.level == 0) {
        reading.width = 0;
    } else if (micProgressLength >= 10) {
        // Widths 10, 14, ... while below the level count and not above the meter length.
        std::int64_t steps =
            std::min<std::int64_t>(reading.level - 1, (micProgressLength - 10) / 4);
        reading.width = static_cast<int>(4 * steps + 10);
    }
    return reading;
}

std::optional<int> OnLevelData(platform::WaveIn& waveIn, DeviceState& state, Handle capture,
                               std::uintptr_t header, int micProgressLength) {
    auto& buffers = state.CaptureBuffers;
    auto it = std::find_if(buffers.begin(), buffers.end(), [&](const auto& buffer) {
        return buffer->queued && buffer->header == header && buffer->waveIn == capture;
    });
    if (header == 0 || it == buffers.end()) return std::nullopt;
    CaptureBuffer& buffer = **it;
    buffer.queued = false;
    if (buffer.stopped) {
        Free(waveIn, buffers, it);
        return std::nullopt;
    }
    LevelReading reading = MeasureLevel(buffer, micProgressLength);
    state.Level = reading.level;
    if (reading.width) state.MeterWidth = *reading.width;
    if (IsCurrent(state, buffer)) {
        buffer.queued = waveIn.AddBuffer(capture, header) == mm::kNoError;
        return reading.width;
    }
    // A buffer of an abandoned capture: measured, not requeued; the capture is closed once
    // the driver has handed back its last buffer.
    const std::uint32_t number = buffer.capture;
    Free(waveIn, buffers, it);
    CloseWhenAllBack(waveIn, buffers, capture, number);
    return reading.width;
}

void ClearMicState(DeviceState& state, int& micBoost, int& micMute) {
    micBoost = 0;
    micMute = 0;
    state.MeterWidth = 0;
}

}  // namespace panel::device
