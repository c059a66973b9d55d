/*
 * Sets the listen switch in the stored properties of the device's capture endpoints. It enumerates
 * the endpoint subkeys under the capture key in the 64-bit registry view and reads each endpoint's
 * device-path property. Only endpoints whose path holds both IDs as hex text are changed: both
 * listen properties get the same 16-byte value, and then the key is flushed. A failed enumeration
 * changes nothing, and a failure on one endpoint only skips that endpoint.
 */
#include "panel/device/listen_device.h"

#include <string>
#include <vector>

#include "platform/text.h"
namespace panel::device {

namespace {

using platform::RegRoot;
using platform::RegView;

constexpr const wchar_t* kCaptureKey =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\MMDevices\\Audio\\Capture";
constexpr const wchar_t* kDevicePathValue = L"{233164c8-1b2c-4c7d-bc68-b671687a2567},1";
constexpr const wchar_t* kListenValues[] = {L"{24dbb0fc-9311-4b3d-9cf0-18ff155639d4},1",
                                            L"{24dbb0fc-9311-4b3d-9cf0-18ff155639d4},4"};
// Endpoint names longer than this are skipped rather than built into a key path.
constexpr std::size_t kSubkeyNameLimit = 259;
// The path is cut to this many characters before matching, so an ID that appears only beyond that
// point does not match.
constexpr std::size_t kDevicePathLimit = 129;  // 260 bytes with the terminator

// The search starts at index 1, so a match at the very first character is ignored; an empty or
// one-character text never matches.
bool NamesAfterFirst(const std::wstring& text, const std::wstring& part) {
    return text.size() > 1 && text.find(part, 1) != std::wstring::npos;
}

}  // namespace

// Stores eight 16-bit words low byte first, giving 16 bytes. Only the fifth word (bytes 8 and 9)
// depends on `on`: any nonzero value gives FF FF and zero gives 00 00.
platform::Bytes ListenValue(int on) {
    const std::uint16_t words[8] = {
        0x000B, 0x0000, 0x0001, 0x0000, static_cast<std::uint16_t>(on != 0 ? 0xFFFF : 0x0000),
        0x0000, 0x0000, 0x0000};
    platform::Bytes bytes;
    for (std::uint16_t word : words) {
        bytes.push_back(static_cast<std::uint8_t>(word & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(word >> 8));
    }
    return bytes;
}

void SetListenToDevice(platform::Registry& registry, int on, std::uint16_t vendorId,
                       std::uint16_t productId) {
    std::vector<std::wstring> endpoints;
    // A failed enumeration returns before any value is written.
    if (registry.EnumSubkeys(RegRoot::LocalMachine, kCaptureKey, RegView::Force64, endpoints) !=
        platform::err::kSuccess)
        return;
    const std::wstring vendor = platform::text::Hex(vendorId, 1, false);
    const std::wstring product = platform::text::Hex(productId, 1, false);
    for (const std::wstring& endpoint : endpoints) {
        if (endpoint.size() > kSubkeyNameLimit) continue;
        std::wstring properties = std::wstring(kCaptureKey) + L"\\" + endpoint + L"\\Properties";
        platform::RegValue value;
        if (registry.QueryValue(RegRoot::LocalMachine, properties, RegView::Force64,
                                kDevicePathValue, value) != platform::err::kSuccess)
            continue;
        // substr keeps a shorter path whole.
        std::wstring path = value.AsString().substr(0, kDevicePathLimit);
        if (!NamesAfterFirst(path, vendor) || !NamesAfterFirst(path, product)) continue;
        platform::RegValue listen = platform::RegValue::Binary(ListenValue(on));
        // The results of SetValue and Flush are ignored, so a failed write on one endpoint does
        // not stop the remaining endpoints.
        for (const wchar_t* name : kListenValues)
            (void)registry.SetValue(RegRoot::LocalMachine, properties, RegView::Force64, name,
                                    listen);
        (void)registry.Flush(RegRoot::LocalMachine, properties, RegView::Force64);
    }
}

}  // namespace panel::device
