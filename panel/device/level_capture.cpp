#include "panel/device/level_capture.h"

#include <algorithm>
#include <cstdlib>

namespace panel::device {

using platform::Handle;

void StartLevelCapture(platform::WaveIn& waveIn, DeviceState& state, Handle window) {
    if (state.WaveIn != 0) StopLevelCapture(waveIn, state);
    Handle capture = 0;
    // The port's default format is the meter's: PCM, mono, 8000 samples of 8 bits a second.
    if (waveIn.Open(platform::WaveFormat{}, window, capture) != platform::mm::kNoError) return;
    state.WaveIn = capture;
    std::vector<CaptureBuffer*> prepared;
    for (int i = 0; i < 2; ++i) {
        auto buffer = std::make_unique<CaptureBuffer>();
        buffer->waveIn = capture;
        if (waveIn.PrepareHeader(capture, buffer->data.data(), CaptureBuffer::kSize,
                                 buffer->header) != platform::mm::kNoError)
            continue;
        prepared.push_back(buffer.get());
        state.CaptureBuffers.push_back(std::move(buffer));
    }
    for (CaptureBuffer* buffer : prepared)
        waveIn.AddBuffer(capture, buffer->header);
    waveIn.Start(capture);
}

void StopLevelCapture(platform::WaveIn& waveIn, DeviceState& state) {
    Handle capture = state.WaveIn;
    if (capture == 0) return;
    waveIn.Stop(capture);
    waveIn.Reset(capture);  // hands every queued buffer back
    auto& buffers = state.CaptureBuffers;
    for (auto it = buffers.begin(); it != buffers.end();) {
        CaptureBuffer& buffer = **it;
        // A buffer the driver still holds must not be freed.
        if (buffer.waveIn == capture &&
            waveIn.UnprepareHeader(capture, buffer.header) != platform::mm::kWaveStillPlaying)
            it = buffers.erase(it);
        else
            ++it;
    }
    waveIn.Close(capture);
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

std::optional<int> OnLevelData(platform::WaveIn& waveIn, DeviceState& state, std::uintptr_t header,
                               int micProgressLength) {
    auto it = std::find_if(state.CaptureBuffers.begin(), state.CaptureBuffers.end(),
                           [&](const auto& buffer) { return buffer->header == header; });
    if (header == 0 || it == state.CaptureBuffers.end()) return std::nullopt;
    CaptureBuffer& buffer = **it;
    LevelReading reading = MeasureLevel(buffer, micProgressLength);
    state.Level = reading.level;
    if (reading.width) state.MeterWidth = *reading.width;
    if (state.WaveIn != 0 && buffer.waveIn == state.WaveIn)
        waveIn.AddBuffer(state.WaveIn, buffer.header);
    return reading.width;
}

void ClearMicState(DeviceState& state, int& micBoost, int& micMute) {
    micBoost = 0;
    micMute = 0;
    state.MeterWidth = 0;
}

}  // namespace panel::device
