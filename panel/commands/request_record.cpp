/*
 * Writes a PanelRequest as the fixed little-endian record laid out in request_record.h and reads
 * it back. EncodeRequest writes whatever it is given, cutting preset and effect to one byte each.
 * DecodeRequest checks every header field, the exact size and each value, and returns none at the
 * first mismatch, so a record is taken whole or not at all.
 */
#include "panel/commands/request_record.h"

namespace panel::commands {
namespace {

constexpr std::uint8_t kMark[4] = {'V', 'Y', 'R', 'Q'};
constexpr unsigned kHasProfile = 1;
constexpr unsigned kHasPreset = 2;
constexpr unsigned kHasEffect = 4;

// Little-endian: 0x0102 goes out as 0x02 and then 0x01.
void Put16(std::vector<std::uint8_t>& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

unsigned Get16(const std::uint8_t* at) {
    return static_cast<unsigned>(at[0]) | (static_cast<unsigned>(at[1]) << 8);
}

}  // namespace

std::vector<std::uint8_t> EncodeRequest(const PanelRequest& request) {
    std::vector<std::uint8_t> out(kMark, kMark + 4);
    Put16(out, kRequestVersion);
    const unsigned fields = (request.profile ? kHasProfile : 0) |
                            (request.preset ? kHasPreset : 0) | (request.effect ? kHasEffect : 0);
    Put16(out, fields);
    out.push_back(static_cast<std::uint8_t>(request.preset.value_or(0)));
    out.push_back(static_cast<std::uint8_t>(request.effect.value_or(0)));
    const std::wstring profile = request.profile.value_or(std::wstring());
    Put16(out, static_cast<unsigned>(profile.size()));
    for (wchar_t c : profile)
        Put16(out, static_cast<unsigned>(c));
    return out;
}

std::optional<PanelRequest> DecodeRequest(const std::uint8_t* data, std::size_t size) {
    // Checking the size first makes the twelve header bytes safe to read below. The cap also
    // bounds the path length, because the size must equal 12 + 2 × length.
    if (data == nullptr || size < kRequestHeaderSize || size > kMaxRequestSize) return {};
    for (std::size_t i = 0; i < 4; ++i) {
        if (data[i] != kMark[i]) return {};
    }
    if (Get16(data + 4) != kRequestVersion) return {};
    const unsigned fields = Get16(data + 6);
    if (fields == 0 || (fields & ~(kHasProfile | kHasPreset | kHasEffect)) != 0) return {};
    const int preset = data[8], effect = data[9];
    const std::size_t length = Get16(data + 10);
    // For a profile "a.ini" the length is 5, so the record must be exactly 22 bytes; a record with
    // trailing or missing bytes is refused.
    if (size != kRequestHeaderSize + 2 * length) return {};

    PanelRequest request;
    if (fields & kHasPreset) {
        if (preset < kFirstPreset || preset > kLastPreset) return {};
        request.preset = preset;
    } else if (preset != 0) {
        return {};
    }
    if (fields & kHasEffect) {
        if (effect < kFirstEffect || effect > kLastEffect) return {};
        request.effect = effect;
    } else if (effect != 0) {
        return {};
    }
    if (fields & kHasProfile) {
        std::wstring profile;
        for (std::size_t i = 0; i < length; ++i)
            profile += static_cast<wchar_t>(Get16(data + kRequestHeaderSize + 2 * i));
        if (!IsAcceptableProfilePath(profile)) return {};
        request.profile = std::move(profile);
    } else if (length != 0) {
        return {};
    }
    return request;
}

}  // namespace panel::commands
