// The WM_DEVICECHANGE record read from exactly the bytes it has: each record below lives in a
// buffer of its own size, so reading past it is a sanitizer report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "panel/device/device_change.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void PutLe32(Bytes& b, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        b.push_back(static_cast<std::uint8_t>(v >> shift));
}

// DEV_BROADCAST_HDR: size, device type, reserved; for a device interface then the class GUID
// (16 bytes, little-endian fields) and the UTF-16 path.
Bytes Record(std::uint32_t size, std::uint32_t type, const std::u16string& path, bool guid) {
    Bytes b;
    PutLe32(b, size);
    PutLe32(b, type);
    PutLe32(b, 0);
    if (guid)
        for (std::uint8_t byte : {0xB2, 0x55, 0x1E, 0x4D, 0x6F, 0xF1, 0xCF, 0x11, 0x88, 0xCB, 0x00,
                                  0x11, 0x11, 0x00, 0x00, 0x30})
            b.push_back(byte);
    for (char16_t c : path) {
        b.push_back(static_cast<std::uint8_t>(c));
        b.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    b.resize(std::max<std::size_t>(b.size(), size));
    return Bytes(b.begin(), b.begin() + size);  // a buffer exactly as long as the record says
}

struct Case {
    const char* name;
    Bytes record;
    bool read;
    std::uint32_t type;
    std::wstring path;
};

TEST(DeviceChangeRecord, IsReadWithinItsOwnSize) {
    const Case cases[] = {
        {"only its size field", Record(4, 0, u"", false), false, 0, L""},
        {"shorter than the header", Record(8, 5, u"", false), false, 0, L""},
        {"a volume (header only)", Record(12, 2, u"", false), true, 2, L""},
        {"an interface without a path", Record(28, 5, u"", true), true, 5, L""},
        {"an interface with its path", Record(38, 5, u"\\\\?\\\0", true), true, 5, L"\\\\?\\"},
        {"a path without its zero, cut at the size", Record(32, 5, u"HID#X", true), true, 5, L"HI"},
        {"an odd size", Record(31, 5, u"AB", true), true, 5, L"A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto record = panel::device::ReadDeviceChangeRecord(
            reinterpret_cast<std::intptr_t>(c.record.data()), 260);
        ASSERT_EQ(record.has_value(), c.read);
        if (!c.read) continue;
        EXPECT_EQ(record->size, c.record.size());
        EXPECT_EQ(record->deviceType, c.type);
        EXPECT_EQ(record->path, c.path);
        if (c.type == 5) {
            EXPECT_EQ(record->classGuid, panel::device::kHidInterfaceClass);
        }
    }
}

TEST(DeviceChangeRecord, PathIsCutAtItsLimitAndNoRecordIsNone) {
    const Bytes record = Record(40, 5, u"ABCDEF", true);
    auto read =
        panel::device::ReadDeviceChangeRecord(reinterpret_cast<std::intptr_t>(record.data()), 3);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->path, L"ABC");
    EXPECT_FALSE(panel::device::ReadDeviceChangeRecord(0, 260).has_value());
}

}  // namespace
