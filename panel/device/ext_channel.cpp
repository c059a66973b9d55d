/*
 * Builds the extension driver's request buffers in little-endian layout and sends each one through
 * Exchange. Exchange opens the control device named by the last ProbeExtension, issues one
 * IoControl and lets the handle close on return. ProbeExtension must run before any request, since
 * every request reads state.ControlDeviceName.
 */
#include "panel/device/ext_channel.h"

#include <cstring>

#include "platform/text.h"
namespace panel::device {

namespace {

using platform::ControlDevices;
using platform::Handle;

void PutLe16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

void PutLe32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t Le32(const std::uint8_t* p) {
    // Only the top byte is widened before shifting, so its high bit cannot shift into an int's
    // sign.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Opens the control device, makes one request and closes it (ext_request results). `returned` is
// the byte count of the answer.
int Exchange(ControlDevices& devices, const std::wstring& name, std::uint32_t code,
             std::uint8_t* buffer, std::uint32_t inSize, std::uint32_t outSize,
             std::uint32_t& returned) {
    returned = 0;
    const platform::ControlDeviceHandle device(devices, devices.Open(name));
    if (!device) return ext_request::kOpenFailed;
    // The same buffer carries the request and the answer. With outSize 0 no output buffer is
    // passed, as for the virtual-speaker block.
    const bool ok = devices.IoControl(device.get(), code, buffer, inSize,
                                      outSize != 0 ? buffer : nullptr, outSize, returned);
    return ok ? ext_request::kDone : ext_request::kRequestFailed;
}

}  // namespace

std::wstring ControlDeviceName(std::uint16_t vendorId, std::uint16_t productId) {
    return L"\\\\.\\Class#Tonebridge&" + platform::text::Hex(vendorId, 4) + L"&" +
           platform::text::Hex(productId, 4);
}

int ProbeExtension(const platform::Platform& api, DeviceState& state, std::uint16_t vendorId,
                   std::uint16_t productId) {
    state.ControlDeviceName = ControlDeviceName(vendorId, productId);
    // The handle is a temporary, so the device is closed again at the end of this statement; the
    // probe only tests that the device opens.
    if (platform::ControlDeviceHandle(api.controlDevices,
                                      api.controlDevices.Open(state.ControlDeviceName)))
        return probe::kOpened;
    api.system.Sleep(100);
    return probe::kNotOpened;
}

int ExtControlWord(const platform::Platform& api, const DeviceState& state, std::uint16_t index,
                   std::uint32_t& value) {
    std::uint8_t buffer[8] = {};
    // Request layout: a 16-bit 1 at offset 0, the 16-bit index at 2 and the value at 4. The
    // driver's answer is read back from offset 4.
    PutLe16(buffer, 1);
    PutLe16(buffer + 2, index);
    PutLe32(buffer + 4, value);
    std::uint32_t returned = 0;
    int result = Exchange(api.controlDevices, state.ControlDeviceName, ext::kControlWord, buffer, 8,
                          8, returned);
    if (result != ext_request::kDone) return result;
    // An exchange that succeeds but returns zero bytes leaves value unchanged.
    if (returned == 0) return ext_request::kNothingReturned;
    value = Le32(buffer + 4);
    return ext_request::kDone;
}

int ExtSetEffect(const platform::Platform& api, const DeviceState& state, std::uint32_t effect) {
    std::uint8_t buffer[8] = {};
    PutLe32(buffer + 4, effect);
    std::uint32_t returned = 0;
    return Exchange(api.controlDevices, state.ControlDeviceName, ext::kEffect, buffer, 8, 8,
                    returned);
}

int ExtSetVirtual(const platform::Platform& api, const DeviceState& state, std::uint32_t enable,
                  const SpeakerBlock& block) {
    std::uint8_t buffer[ext::kVirtualBlockSize] = {};
    PutLe32(buffer + 4, enable);
    // Each float is copied bit for bit into 32 bits and stored from offset 8, so the 16 entries
    // fill 8 + 64 = 72 bytes, which is kVirtualBlockSize.
    for (std::size_t i = 0; i < block.size(); ++i) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &block[i], 4);
        PutLe32(buffer + 8 + 4 * i, bits);
    }
    std::uint32_t returned = 0;
    return Exchange(api.controlDevices, state.ControlDeviceName, ext::kVirtual, buffer,
                    ext::kVirtualBlockSize, 0, returned);
}

int ExtQueryStatus(const platform::Platform& api, const DeviceState& state, std::uint32_t& status) {
    std::uint8_t buffer[8] = {};
    PutLe32(buffer, 1);
    std::uint32_t returned = 0;
    int result =
        Exchange(api.controlDevices, state.ControlDeviceName, ext::kStatus, buffer, 8, 8, returned);
    if (result == ext_request::kDone) status = Le32(buffer + 4);
    return result;
}

}  // namespace panel::device
