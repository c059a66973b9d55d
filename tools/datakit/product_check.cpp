/*
 * Checks three product files: the test WAV sound, the Windows icon file and the sound profile INI.
 * The two binary checks read the raw bytes and decode little-endian fields by offset. The profile
 * check reuses the INI reader and the strict number rules. Each returns readable problem lines. A
 * binary file whose basic layout is wrong returns a single problem at once, since later offsets
 * would be meaningless.
 */
#include "tools/datakit/product_check.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "tools/datakit/ini_document.h"
#include "tools/datakit/numbers.h"
#include "tools/datakit/profile_text.h"

namespace datakit {
namespace fs = std::filesystem;

namespace {

std::vector<unsigned char> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, which the callers' size checks treat as
    // invalid.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Little-endian reads; each caller first makes sure the bytes from at onward exist.
std::uint32_t U32(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t U16(const std::vector<unsigned char>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

}  // namespace

std::vector<std::string> CheckTestSound(const fs::path& wav) {
    std::vector<unsigned char> b = ReadBytes(wav);
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        return {"bee.wav is missing or no RIFF WAVE file"};
    }
    std::vector<std::string> problems;
    std::uint16_t format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    std::size_t dataAt = 0, dataSize = 0;
    // Walks the chunks after the 12-byte RIFF header. Each chunk has a 4-byte id and a 4-byte
    // size, and an odd-sized body carries one pad byte, hence size & 1. A later matching chunk
    // overrides an earlier one.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.begin() + at, b.begin() + at + 4);
        const std::size_t size = U32(b, at + 4);
        // The format tag, channel count and rate sit at the start of the body and the bit depth at
        // body offset 14; the two fields in between are not read.
        if (id == "fmt " && size >= 16 && at + 24 <= b.size()) {
            format = U16(b, at + 8);
            channels = U16(b, at + 10);
            rate = U32(b, at + 12);
            bits = U16(b, at + 22);
        } else if (id == "data") {
            dataAt = at + 8;
            // Clamped to the bytes actually present, so a truncated file still gives a usable
            // length.
            dataSize = std::min(size, b.size() - dataAt);
        }
        at += 8 + size + (size & 1);
    }
    if (format != 1) problems.push_back("bee.wav: not PCM");
    // Returns this one problem alone, dropping any "not PCM" note. Zero channels, bits or rate
    // would otherwise make the divisions below fail.
    if (channels < 1 || channels > 2 || (bits != 8 && bits != 16) || rate < 8000) {
        return {"bee.wav: unusual channel count, sample size or rate"};
    }
    const std::size_t frame = channels * bits / 8;
    // Whole frames divided by the rate: 16-bit stereo has 4-byte frames, so 176400 data bytes at
    // 44100 Hz last one second.
    const double seconds = static_cast<double>(dataSize / frame) / rate;
    if (seconds < 0.2 || seconds > 10) problems.push_back("bee.wav: not 0.2 to 10 seconds long");
    // Only 16-bit sound is compared. The check uses the first sample of the first frame and of the
    // last frame, which for stereo is the left channel.
    if (bits == 16 && dataSize >= 2 * frame) {
        const int first = static_cast<std::int16_t>(U16(b, dataAt));
        const int last = static_cast<std::int16_t>(U16(b, dataAt + dataSize - frame));
        // One sample step of the loudest content is about 3000; a loop seam must stay below.
        if (std::abs(first - last) > 3000) problems.push_back("bee.wav: the loop clicks");
    }
    return problems;
}

std::vector<std::string> CheckIconFile(const fs::path& ico, const std::vector<int>& sizes) {
    std::vector<unsigned char> b = ReadBytes(ico);
    // An icon file starts with a reserved word of 0 and a type of 1; the entry count follows at
    // byte 4.
    if (b.size() < 6 || U16(b, 0) != 0 || U16(b, 2) != 1) return {"icon file missing or invalid"};
    std::vector<std::string> problems;
    const std::size_t count = U16(b, 4);
    // The directory has 16 bytes per entry after the 6-byte header, so three entries need 54
    // bytes.
    if (b.size() < 6 + 16 * count) return {"icon file: directory cut short"};
    std::vector<int> found;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 6 + 16 * i;
        // Only the width byte is read, and 0 in it stands for 256.
        const int size = b[at] == 0 ? 256 : b[at];
        const std::uint32_t bytes = U32(b, at + 8), offset = U32(b, at + 12);
        // The sum is taken in 64 bits so that a large offset cannot wrap and slip under the file
        // size.
        if (static_cast<std::uint64_t>(offset) + bytes > b.size()) {
            problems.push_back("icon file: image " + std::to_string(size) +
                               " lies outside the file");
        }
        found.push_back(size);
    }
    // Each requested size must appear at least once; duplicates and extra sizes are accepted.
    for (int size : sizes) {
        if (std::find(found.begin(), found.end(), size) == found.end()) {
            problems.push_back("icon file: no " + std::to_string(size) + " x " +
                               std::to_string(size) + " image");
        }
    }
    return problems;
}

std::vector<std::string> CheckSoundProfile(const fs::path& profile) {
    std::optional<ProfileText> text = ReadProfileText(profile);
    if (!text) return {"profile missing"};
    std::vector<std::string> problems;
    if (!IsPortableProfileEncoding(text->encoding)) problems.push_back("profile: bad encoding");
    IniDocument ini(text->text);
    // A value passes only when it splits into exactly count pieces and each piece is a strict
    // integer. A missing key gives one empty piece and fails too. On failure the lambda returns an
    // empty vector, so callers skip their range checks.
    auto ints = [&](const wchar_t* section, const wchar_t* key, std::size_t count,
                    const std::string& name) -> std::vector<int> {
        std::vector<std::wstring> pieces = SplitCommas(ini.Get(section, key));
        std::vector<int> values;
        for (const auto& piece : pieces) {
            if (auto n = StrictInt(piece)) values.push_back(*n);
        }
        if (pieces.size() != count || values.size() != count) {
            problems.push_back("profile: " + name + " needs " + std::to_string(count) +
                               " integers");
            return {};
        }
        return values;
    };
    int eqSwitch = -1;
    // Each valid line's switch is compared with the previous valid line's, so all valid presets
    // must share one switch value.
    for (const wchar_t* key : {L"S1", L"S2", L"S3", L"S4"}) {
        std::vector<int> line = ints(L"EQ", key, 6, "an EQ line");
        if (line.empty()) continue;
        for (int i = 0; i < 5; ++i) {
            if (line[i] < 0 || line[i] > 4095)
                problems.push_back("profile: band code out of range");
        }
        if (line[5] != 0 && line[5] != 1) problems.push_back("profile: EQ switch is not 0 or 1");
        if (eqSwitch != -1 && line[5] != eqSwitch) {
            problems.push_back("profile: the EQ switch differs between presets");
        }
        eqSwitch = line[5];
    }
    for (const wchar_t* key : {L"LeftAlpha", L"LeftBeta", L"RightAlpha", L"RightBeta"}) {
        std::vector<int> v = ints(L"3D", key, 1, "a 3D coefficient");
        if (!v.empty() && (v[0] < 0 || v[0] > 15)) problems.push_back("profile: 3D value > 15");
    }
    // The results are unused; these calls only report keys that do not hold exactly one integer.
    ints(L"3D", L"FBM", 1, "FBM");
    ints(L"3D", L"3DEN", 1, "3DEN");
    std::vector<int> effect = ints(L"Effect", L"CurrentEffect", 1, "CurrentEffect");
    if (!effect.empty() && (effect[0] < 1 || effect[0] > 5)) {
        problems.push_back("profile: CurrentEffect outside 1..5");
    }
    for (const wchar_t* key : {L"C", L"L", L"LS", L"LB", L"RB", L"RS", L"SUB", L"R"}) {
        ints(L"Virtual7ch1", key, 2, "a speaker position");
    }
    ints(L"Virtual7ch1", L"7ch1EN", 1, "7ch1EN");
    ints(L"LED", L"LEDON", 1, "LEDON");
    return problems;
}

}  // namespace datakit
