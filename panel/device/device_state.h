// The device state of the control panel's main window: which device, its kept HID handle,
// the sound records and configuration image written to the chip, the microphone endpoint and
// the level capture. The main window owns one of these; the device operations work on it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "panel/device/capture_endpoint.h"
#include "panel/device/device_handles.h"
#include "panel/device/records.h"
#include "platform/types.h"

namespace panel::device {

// One of the two level-capture buffers with the wave header the port prepared over it.
struct CaptureBuffer {
    static constexpr std::uint32_t kSize = 400;  // 50 ms at 8000 bytes per second
    std::array<std::uint8_t, kSize> data{};
    std::uintptr_t header = 0;
    platform::Handle waveIn = 0;  // the capture it was prepared on
    std::uint32_t capture = 0;    // which capture: DeviceState::CaptureNumber at its start
    bool queued = false;          // with the driver, or its MM_WIM_DATA on the way
    bool stopped = false;         // its capture was stopped: not measured when it comes back
};

struct DeviceState {
    // 16-bit USB IDs of the matched device (0 and 0 when none is present).
    std::uint16_t VendorId = 0;
    std::uint16_t ProductId = 0;
    // The HID interface, kept open while the device is present; empty when absent.
    HidHandle HidDevice;
    // 1: EQ and 3D values are written to the device.
    int SyncOn = 0;
    // 1 while a profile is being written (no device write inside preset selection).
    int SavingProfile = 0;

    EqRecord CurrentEq;
    ThreeDRecord CurrentThreeD;
    ConfigImage Image{};

    // Windows class (GetWindowsClass); 6 = Vista or later (Core Audio path).
    std::uint8_t OsClass = 0;
    // The device's capture endpoint while a microphone operation uses it, with its own COM
    // initialisation.
    CaptureEndpoint MicEndpoint;

    // Level capture: the wave-input handle (0 when no capture is open), the number of the
    // latest capture, and every buffer not yet freed: those of the open capture, and those of
    // stopped or abandoned captures until the driver has handed them back (freeing one
    // earlier would let a new buffer take its address while its late message is on the way).
    platform::Handle WaveIn = 0;
    std::uint32_t CaptureNumber = 0;
    std::vector<std::unique_ptr<CaptureBuffer>> CaptureBuffers;
    // Last measured level and the meter width last set (pixels).
    unsigned Level = 0;
    int MeterWidth = 0;

    // Name of the extension driver's control device, written by each probe; empty before.
    std::wstring ControlDeviceName;
};

}  // namespace panel::device
