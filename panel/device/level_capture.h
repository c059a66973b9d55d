// The microphone level meter: recording from the default capture device in two 50 ms
// buffers with window notification, and the meter width measured from each filled buffer.
#pragma once

#include <cstdint>
#include <optional>

#include "panel/device/device_state.h"
#include "platform/wave_in.h"

namespace panel::device {

// Opens the capture with notification to `window`, queues both buffers and starts. A capture
// still open is stopped first. A failing open leaves WaveIn null and changes nothing else.
void StartLevelCapture(platform::WaveIn& waveIn, DeviceState& state, platform::Handle window);
// Stops, resets and closes the capture, sets WaveIn null and frees its buffers. Buffers that
// the reset hands back arrive later as MM_WIM_DATA and are then ignored by OnLevelData.
void StopLevelCapture(platform::WaveIn& waveIn, DeviceState& state);
// MM_WIM_DATA with the header of a filled buffer: measures it, requeues it while its capture
// is open, and returns the meter width when the meter is to change. A header that is not a
// live buffer of ours (freed by a stop) is ignored without being read.
std::optional<int> OnLevelData(platform::WaveIn& waveIn, DeviceState& state, std::uintptr_t header,
                               int micProgressLength);
// Level and meter width of one buffer (the rule OnLevelData applies): the width is empty
// when the meter stays as it is.
struct LevelReading {
    unsigned level = 0;
    std::optional<int> width;
};
LevelReading MeasureLevel(const CaptureBuffer& buffer, int micProgressLength);
// MicBoost and MicMute to 0, the meter width to 0.
void ClearMicState(DeviceState& state, int& micBoost, int& micMute);

}  // namespace panel::device
