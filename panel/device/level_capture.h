// The microphone level meter: recording from the default capture device in two 50 ms
// buffers with window notification, and the meter width measured from each filled buffer.
//
// A buffer is recognised by the capture it belongs to: the wave-input handle that arrives
// with MM_WIM_DATA, and its header, which stays prepared (so no other buffer can take its
// address) until the driver has handed it back.
#pragma once

#include <cstdint>
#include <optional>

#include "panel/device/device_state.h"
#include "platform/wave_in.h"

namespace panel::device {

// Opens the capture with notification to `window`, queues both buffers and starts. A capture
// still open is stopped first. A failing open leaves WaveIn null and changes nothing else.
void StartLevelCapture(platform::WaveIn& waveIn, DeviceState& state, platform::Handle window);
// Stops, resets and closes the capture and sets WaveIn null. The buffers that the reset hands
// back arrive later as MM_WIM_DATA; OnLevelData then frees them without measuring them.
void StopLevelCapture(platform::WaveIn& waveIn, DeviceState& state);
// The device went away: WaveIn becomes null without stopping. The capture's buffers that
// come back later are measured, not requeued, and freed; after the last one the capture is
// closed.
void AbandonLevelCapture(DeviceState& state);
// MM_WIM_DATA (wParam the wave-input handle, lParam the header of a filled buffer): measures
// a buffer of the open capture, requeues it, and returns the meter width when the meter is
// to change. A message that names no buffer of ours still with the driver is ignored
// without reading anything.
std::optional<int> OnLevelData(platform::WaveIn& waveIn, DeviceState& state,
                               platform::Handle capture, std::uintptr_t header,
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
