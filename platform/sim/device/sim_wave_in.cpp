/*
 * Simulates wave-in capture under one mutex: Open creates a device record, PrepareHeader registers
 * a caller's buffer, AddBuffer queues it, and Record fills the front buffer of each started device
 * from the capture and posts a done message to that device's window. Handle and header values are
 * recycled through freed stacks and the shared handle count. A buffer must leave its queue,
 * through Record or Reset, before it can be unprepared, and a device's queue must be empty before
 * Close; TakeMessages drains the posted messages.
 */
#include "platform/sim/device/sim_wave_in.h"

namespace platform::sim {

// The most recently freed value is reused first and reopened in the handle count; closing 7 and
// then opening gives 7 again.
Handle SimWaveIn::Take(std::vector<Handle>& freed) {
    if (freed.empty()) return handles_.Open();
    Handle value = freed.back();
    freed.pop_back();
    return handles_.Reopen(value);
}

void SimWaveIn::Give(std::vector<Handle>& freed, Handle value) {
    handles_.Close(value);
    freed.push_back(value);
}

MmResult SimWaveIn::Open(const WaveFormat& format, Handle window, Handle& waveIn) {
    std::lock_guard lock(mutex_);
    waveIn = 0;
    // At least one present microphone is needed; which one is not tracked.
    if (capture_.Present().empty()) return mm::kBadDeviceId;
    // Tag 1 and nonzero channels and block alignment are required; other format fields are not
    // checked.
    if (format.formatTag != 1 || format.channels == 0 || format.blockAlign == 0)
        return mm::kInvalidParam;
    if (capture_.Fails("WaveInOpen")) return mm::kNoDriver;
    waveIn = Take(freedCaptures_);
    Device device;
    device.window = window;
    devices_[waveIn] = std::move(device);
    return mm::kNoError;
}

MmResult SimWaveIn::PrepareHeader(Handle waveIn, std::uint8_t* data, std::uint32_t length,
                                  std::uintptr_t& header) {
    std::lock_guard lock(mutex_);
    header = 0;
    if (devices_.count(waveIn) == 0) return mm::kInvalidHandle;
    // The buffer stays the caller's and must outlive the header, since Record writes into it.
    if (data == nullptr || length == 0) return mm::kInvalidParam;
    header = Take(freedHeaders_);
    headers_[header] = Header{waveIn, data, length, false};
    return mm::kNoError;
}

MmResult SimWaveIn::UnprepareHeader(Handle waveIn, std::uintptr_t header) {
    std::lock_guard lock(mutex_);
    auto it = headers_.find(header);
    if (it == headers_.end()) return mm::kInvalidParam;
    // A queued header cannot be released; Reset or Record must return it first.
    if (it->second.queued) return mm::kWaveStillPlaying;
    // A header prepared on another handle, or whose device has closed, is still freed but reports
    // kInvalidHandle.
    bool ownHandle = it->second.waveIn == waveIn && devices_.count(waveIn) != 0;
    headers_.erase(it);
    Give(freedHeaders_, header);
    return ownHandle ? mm::kNoError : mm::kInvalidHandle;
}

MmResult SimWaveIn::AddBuffer(Handle waveIn, std::uintptr_t header) {
    std::lock_guard lock(mutex_);
    auto device = devices_.find(waveIn);
    if (device == devices_.end()) return mm::kInvalidHandle;
    auto it = headers_.find(header);
    if (it == headers_.end()) return mm::kWaveUnprepared;
    // A header of another device, or one already queued, is refused, so a buffer sits in at most
    // one queue at a time.
    if (it->second.waveIn != waveIn || it->second.queued) return mm::kInvalidParam;
    it->second.queued = true;
    device->second.queue.push_back(header);
    return mm::kNoError;
}

MmResult SimWaveIn::Start(Handle waveIn) {
    std::lock_guard lock(mutex_);
    auto device = devices_.find(waveIn);
    if (device == devices_.end()) return mm::kInvalidHandle;
    // Starting fills nothing by itself; buffers fill only when Record runs.
    device->second.started = true;
    return mm::kNoError;
}

MmResult SimWaveIn::Stop(Handle waveIn) {
    std::lock_guard lock(mutex_);
    auto device = devices_.find(waveIn);
    if (device == devices_.end()) return mm::kInvalidHandle;
    device->second.started = false;
    return mm::kNoError;
}

void SimWaveIn::Done(Handle waveIn, Device& device, std::uintptr_t header) {
    // Clearing queued lets the header be unprepared or queued again; the message carries the
    // wave-in handle and the header value.
    headers_[header].queued = false;
    outbox_.Send({device.window, kMmWimData, waveIn, static_cast<std::intptr_t>(header)});
}

MmResult SimWaveIn::Reset(Handle waveIn) {
    std::lock_guard lock(mutex_);
    auto device = devices_.find(waveIn);
    if (device == devices_.end()) return mm::kInvalidHandle;
    device->second.started = false;
    // Every queued buffer returns in order with a done message, unfilled.
    while (!device->second.queue.empty()) {
        std::uintptr_t header = device->second.queue.front();
        device->second.queue.pop_front();
        Done(waveIn, device->second, header);
    }
    return mm::kNoError;
}

MmResult SimWaveIn::Close(Handle waveIn) {
    std::lock_guard lock(mutex_);
    auto device = devices_.find(waveIn);
    if (device == devices_.end()) return mm::kInvalidHandle;
    // A device with queued buffers cannot close; Reset must return them first.
    if (!device->second.queue.empty()) return mm::kWaveStillPlaying;
    devices_.erase(device);
    Give(freedCaptures_, waveIn);
    return mm::kNoError;
}

int SimWaveIn::Record() {
    std::lock_guard lock(mutex_);
    int filled = 0;
    // At most one buffer per started device per call: two started devices with three queued
    // buffers each fill two buffers and return 2, while a stopped device keeps its queue.
    for (auto& [waveIn, device] : devices_) {
        if (!device.started || device.queue.empty()) continue;
        std::uintptr_t header = device.queue.front();
        device.queue.pop_front();
        Header& h = headers_[header];
        // Each byte comes from the capture's NextSample, so devices recording in one call share
        // one sample stream.
        for (std::uint32_t i = 0; i < h.length; ++i)
            h.data[i] = capture_.NextSample();
        Done(waveIn, device, header);
        ++filled;
    }
    return filled;
}

std::vector<WaveMessage> SimWaveIn::TakeMessages() {
    std::vector<WaveMessage> taken;
    // wParam carries the wave-in handle and lParam the header value, as Done packed them.
    for (const WindowMessage& m : outbox_.TakeMessages())
        taken.push_back(
            {m.window, static_cast<Handle>(m.wParam), static_cast<std::uintptr_t>(m.lParam)});
    return taken;
}

std::size_t SimWaveIn::openCaptures() const {
    std::lock_guard lock(mutex_);
    return devices_.size();
}

}  // namespace platform::sim
