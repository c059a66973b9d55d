#include "panel/device/config_image.h"

#include <string_view>

namespace panel::device {

namespace {

using Table = std::array<std::uint8_t, proto::kDefaultTableSize>;

// A USB string descriptor (length, type 3, UTF-16LE text) at `at`; returns the next offset.
std::size_t PutString(Table& table, std::size_t at, std::u16string_view text) {
    table[at] = static_cast<std::uint8_t>(2 + 2 * text.size());
    table[at + 1] = 0x03;
    for (std::size_t i = 0; i < text.size(); ++i) {
        table[at + 2 + 2 * i] = static_cast<std::uint8_t>(text[i] & 0xFF);
        table[at + 3 + 2 * i] = static_cast<std::uint8_t>(text[i] >> 8);
    }
    return at + 2 + 2 * text.size();
}

Table MakeDefaultTable() {
    Table table;
    table.fill(0xFF);  // unprogrammed cells of the configuration memory
    // 0x00: USB device descriptor (USB 2.0, composite, 64-byte control endpoint,
    // VID 0xD47A, PID 0x7A01, release 1.00, strings 1..3, one configuration).
    const std::uint8_t device[] = {0x12, 0x01, 0x00, 0x02, 0xEF, 0x02, 0x01, 0x40, 0x7A,
                                   0xD4, 0x01, 0x7A, 0x00, 0x01, 0x01, 0x02, 0x03, 0x01};
    std::copy(std::begin(device), std::end(device), table.begin());
    // 0x12: configuration values: bus powered, 100 mA; four interfaces; sample rates
    // 48000 and 44100 Hz (little-endian 24-bit).
    const std::uint8_t config[] = {0x80, 0x32, 0x04, 0x80, 0xBB, 0x00, 0x44, 0xAC, 0x00};
    std::copy(std::begin(config), std::end(config), table.begin() + 0x12);
    // 0x20, 0x30: manufacturer and product strings; 0x58: serial number.
    PutString(table, 0x20, u"Vyre");
    PutString(table, 0x30, u"Vyre 7.1 USB Audio");
    PutString(table, 0x58, u"000001");
    // 0x90: EQ reset values (bands flat, bypassed, both device flags set), as the registers
    // 0x120..0x129 take them.
    const std::uint8_t eq[] = {0x00, 0x04, 0x00, 0x04, 0x00, 0x04, 0x00, 0x04, 0x00, 0xE4};
    std::copy(std::begin(eq), std::end(eq), table.begin() + 0x90);
    // 0xA0: processing switches; 0xA1: 3D flags (auxFlag 0, fbm 1, path and mode bits).
    table[0xA0] = 0x00;
    table[proto::kImageThreeDFlags] = 0x7B;
    // 0xE0: output volume defaults (left, right, 0 dB) and the 3D coefficients.
    const std::uint8_t volume[] = {0x00, 0x00, 0x00, 0x00};
    std::copy(std::begin(volume), std::end(volume), table.begin() + 0xE0);
    table[proto::kImageLeftCoefficients] = 0xA3;
    table[proto::kImageRightCoefficients] = 0xA3;
    return table;
}

bool SlotFits(std::size_t slot) {
    return slot + proto::kPresetSize <= kConfigImageSize;
}

}  // namespace

const Table& ChipDefaultTable() {
    static const Table table = MakeDefaultTable();
    return table;
}

int PackEqRecord(ConfigImage& image, std::size_t slot, const EqRecord& r) {
    if (!SlotFits(slot)) return record_pack::kSlotOutside;
    std::uint8_t* s = image.data() + slot;
    std::fill(s, s + proto::kPresetSize, 0);
    auto b = [&](int k) { return static_cast<unsigned>(r.band[k] & 0x0FFF); };
    s[0] = static_cast<std::uint8_t>(b(0) & 0xFF);
    s[1] = static_cast<std::uint8_t>((b(0) >> 8) | ((b(1) & 0x0F) << 4));
    s[2] = static_cast<std::uint8_t>(b(1) >> 4);
    s[3] = static_cast<std::uint8_t>(b(2) & 0xFF);
    s[4] = static_cast<std::uint8_t>((b(2) >> 8) | ((b(3) & 0x0F) << 4));
    s[5] = static_cast<std::uint8_t>(b(3) >> 4);
    s[6] = static_cast<std::uint8_t>(b(4) & 0xFF);
    s[7] = static_cast<std::uint8_t>((b(4) >> 8) | (r.threeD != 0 ? 0x10 : 0) |
                                     (r.flagA != 0 ? 0x20 : 0) | (r.flagB != 0 ? 0x40 : 0) |
                                     (r.bypass != 0 ? 0x80 : 0));
    s[14] = r.extra;
    s[15] = static_cast<std::uint8_t>((r.extra & 0x7F) | (r.extraFlag != 0 ? 0x80 : 0));
    return record_pack::kDone;
}

int UnpackEqRecord(const ConfigImage& image, std::size_t slot, EqRecord& r) {
    if (!SlotFits(slot)) return record_pack::kSlotOutside;
    const std::uint8_t* s = image.data() + slot;
    r.band[0] = static_cast<std::uint16_t>(s[0] | ((s[1] & 0x0F) << 8));
    r.band[1] = static_cast<std::uint16_t>((s[1] >> 4) | (s[2] << 4));
    r.band[2] = static_cast<std::uint16_t>(s[3] | ((s[4] & 0x0F) << 8));
    r.band[3] = static_cast<std::uint16_t>((s[4] >> 4) | (s[5] << 4));
    r.band[4] = static_cast<std::uint16_t>(s[6] | ((s[7] & 0x0F) << 8));
    r.threeD = (s[7] >> 4) & 1;
    r.flagA = (s[7] >> 5) & 1;
    r.flagB = (s[7] >> 6) & 1;
    r.bypass = (s[7] >> 7) & 1;
    r.extra = s[14];
    r.extraFlag = (s[15] >> 7) & 1;
    return record_pack::kDone;
}

int Pack3DRecord(ConfigImage& image, const ThreeDRecord& r) {
    std::uint8_t& flags = image[proto::kImageThreeDFlags];
    flags = static_cast<std::uint8_t>((flags & 0x3F) | (r.auxFlag != 0 ? 0x80 : 0) |
                                      (r.fbm != 0 ? 0x40 : 0));
    image[proto::kImageLeftCoefficients] =
        static_cast<std::uint8_t>(((r.leftAlpha & 0x0F) << 4) | (r.leftBeta & 0x0F));
    image[proto::kImageRightCoefficients] =
        static_cast<std::uint8_t>(((r.rightAlpha & 0x0F) << 4) | (r.rightBeta & 0x0F));
    return record_pack::kDone;
}

int Unpack3DRecord(const ConfigImage& image, ThreeDRecord& r) {
    std::uint8_t flags = image[proto::kImageThreeDFlags];
    r.auxFlag = (flags >> 7) & 1;
    r.fbm = (flags >> 6) & 1;
    r.leftAlpha = image[proto::kImageLeftCoefficients] >> 4;
    r.leftBeta = image[proto::kImageLeftCoefficients] & 0x0F;
    r.rightAlpha = image[proto::kImageRightCoefficients] >> 4;
    r.rightBeta = image[proto::kImageRightCoefficients] & 0x0F;
    return record_pack::kDone;
}

void ResetConfigImage(ConfigImage& image, EqRecord& current) {
    image.fill(0xFF);
    const auto& table = ChipDefaultTable();
    std::copy(table.begin(), table.end(), image.begin());
    current = DefaultEqRecord();
    for (int preset = 1; preset <= 4; ++preset)
        (void)PackEqRecord(image, PresetSlot(preset), current);  // the preset slots all fit
}

}  // namespace panel::device
