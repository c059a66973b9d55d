#include "foundation/device_id_group.h"

namespace foundation {

namespace {

// The four characters after `at` read as hexadecimal, stopping at the first other character.
std::uint16_t ReadHex4(const std::wstring& text, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = at; i < text.size() && i < at + 4; ++i) {
        wchar_t c = text[i];
        int digit = (c >= L'0' && c <= L'9')   ? c - L'0'
                    : (c >= L'a' && c <= L'f') ? c - L'a' + 10
                    : (c >= L'A' && c <= L'F') ? c - L'A' + 10
                                               : -1;
        if (digit < 0) break;
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    return static_cast<std::uint16_t>(value);
}

// Position after the first `upper` text, or else after the first `mixed` one.
std::size_t FindTag(const std::wstring& text, const wchar_t* upper, const wchar_t* mixed) {
    std::size_t at = text.find(upper);
    if (at == std::wstring::npos) at = text.find(mixed);
    return at == std::wstring::npos ? at : at + 4;
}

}  // namespace

void ParseVidPid(const std::wstring& deviceId, std::uint16_t& vendorId, std::uint16_t& productId) {
    vendorId = 0;
    productId = 0;
    std::size_t vid = FindTag(deviceId, L"VID_", L"Vid_");
    if (vid == std::wstring::npos) return;
    vendorId = ReadHex4(deviceId, vid);
    std::size_t pid = FindTag(deviceId, L"PID_", L"Pid_");
    if (pid == std::wstring::npos) return;
    productId = ReadHex4(deviceId, pid);
}

}  // namespace foundation
