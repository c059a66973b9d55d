/*
 * Decodes a WM_DEVICECHANGE record from raw memory field by field in little-endian order: first
 * the header, then, for device interfaces, the class GUID and the zero-terminated UTF-16 path.
 */
#include "panel/device/device_change.h"

#include <cstring>

namespace panel::device {
namespace {

std::uint32_t Le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t Le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

constexpr std::uint32_t kHeaderSize = 12;      // size, device type, reserved
constexpr std::uint32_t kInterfaceFixed = 28;  // the header and the class GUID

}  // namespace

std::optional<DeviceChangeRecord> ReadDeviceChangeRecord(std::intptr_t address,
                                                         std::size_t pathLimit) {
    if (address == 0) return std::nullopt;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(address);
    DeviceChangeRecord record;
    record.size = Le32(bytes);
    // The record is as long as its size says: nothing past it is read.
    if (record.size < kHeaderSize) return std::nullopt;
    record.deviceType = Le32(bytes + 4);
    // Other device types, and an interface record too short to hold its GUID, come back with only
    // size and type filled.
    if (record.deviceType != dbt::kDevTypDeviceInterface || record.size < kInterfaceFixed)
        return record;
    const std::uint8_t* g = bytes + kHeaderSize;
    record.classGuid.data1 = Le32(g);
    record.classGuid.data2 = Le16(g + 4);
    record.classGuid.data3 = Le16(g + 6);
    std::memcpy(record.classGuid.data4.data(), g + 8, 8);
    // This is how many characters fit between offset 28 and the record's size. A size of 48 gives
    // (48 - 28) / 2 = 10, so at most ten characters are read even when no terminating zero comes.
    const std::size_t room = (record.size - kInterfaceFixed) / 2;
    for (std::size_t i = 0; i < room && record.path.size() < pathLimit; ++i) {
        const wchar_t c = static_cast<wchar_t>(Le16(bytes + kInterfaceFixed + 2 * i));
        if (c == 0) break;
        record.path.push_back(c);
    }
    return record;
}

}  // namespace panel::device
