/*
 * Checks the request record byte for byte: the exact encoding, round trips of varied requests, and
 * refusal of records that are changed in one byte, cut, lengthened, empty in the path or larger
 * than kMaxRequestSize.
 */
#include <gtest/gtest.h>

#include "panel/commands/request_record.h"

namespace panel::commands {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::optional<PanelRequest> Decode(const Bytes& bytes) {
    return DecodeRequest(bytes.data(), bytes.size());
}

TEST(RequestRecord, TheBytesOfARequest) {
    PanelRequest request;
    request.profile = L"C:\\a.ini";
    request.preset = 2;
    request.effect = 3;
    // Fields 7 is profile 1 | preset 2 | effect 4. Then come preset 2, effect 3 and length 8 for
    // the eight units of "C:\a.ini", each unit written as its low byte followed by zero.
    const Bytes expected = {'V', 'Y', 'R',  'Q', 1,   0, 7,   0, 2,   3, 8,   0, 'C', 0,
                            ':', 0,   '\\', 0,   'a', 0, '.', 0, 'i', 0, 'n', 0, 'i', 0};
    EXPECT_EQ(EncodeRequest(request), expected);
    const Bytes presetOnly = {'V', 'Y', 'R', 'Q', 1, 0, 2, 0, 4, 0, 0, 0};
    EXPECT_EQ(EncodeRequest({{}, 4, {}}), presetOnly);
}

TEST(RequestRecord, EveryRequestReadsBackAsItWasWritten) {
    // The cases cover a UNC path, a non-ASCII unit and a path of exactly kMaxProfilePath units.
    const PanelRequest cases[] = {
        {L"C:\\Users\\ann\\Game.ini", {}, {}},
        {{}, 1, {}},
        {{}, {}, 5},
        {L"\\\\server\\share\\M\u00fcsik.ini", 4, 1},
        {std::wstring(kMaxProfilePath, L'x'), {}, {}},
    };
    for (const PanelRequest& request : cases) {
        const Bytes bytes = EncodeRequest(request);
        EXPECT_EQ(Decode(bytes), request);
    }
}

struct Tamper {
    const char* what;
    std::size_t at;  // byte to change; SIZE_MAX: the length itself changes
    std::uint8_t value;
};

TEST(RequestRecord, RecordsThatAreNotExactlyOursAreRefused) {
    PanelRequest request;
    request.profile = L"a.ini";
    request.preset = 2;
    // The record holds fields 3 at byte 6, preset 2 at byte 8, effect 0 at byte 9 and length 5 at
    // byte 10, with the units of the path from byte 12.
    const Bytes good = EncodeRequest(request);  // 12 + 10 bytes
    ASSERT_TRUE(Decode(good).has_value());
    // Bytes 12 and 14 are the low bytes of the first two path units, so those cases put a NUL and
    // a 0x1F unit into the path. The value 0x0B at byte 6 sets the unknown bit 8.
    const Tamper cases[] = {
        {"mark", 0, 'W'},
        {"version 2", 4, 2},
        {"version high byte", 5, 1},
        {"unknown field bit", 6, 0x0B},
        {"field bits high byte", 7, 1},
        {"no fields", 6, 0},
        {"preset 0 while given", 8, 0},
        {"preset 5", 8, 5},
        {"effect without its field", 9, 3},
        {"profile longer than the bytes", 10, 6},
        {"profile shorter than the bytes", 10, 4},
        {"NUL in the path", 12, 0},
        {"control character in the path", 14, 0x1F},
    };
    for (const Tamper& c : cases) {
        Bytes bad = good;
        bad[c.at] = c.value;
        EXPECT_FALSE(Decode(bad).has_value()) << c.what;
    }
    Bytes trailing = good;
    trailing.push_back(0);
    EXPECT_FALSE(Decode(trailing).has_value());
    Bytes cut = good;
    cut.pop_back();
    EXPECT_FALSE(Decode(cut).has_value());
    EXPECT_FALSE(Decode(Bytes(good.begin(), good.begin() + 11)).has_value());
    EXPECT_FALSE(DecodeRequest(nullptr, 22).has_value());

    // A profile field with no path, a path beyond the limit, and a record past the largest.
    const Bytes emptyPath = {'V', 'Y', 'R', 'Q', 1, 0, 1, 0, 0, 0, 0, 0};
    EXPECT_FALSE(Decode(emptyPath).has_value());
    Bytes tooLong = EncodeRequest({std::wstring(kMaxProfilePath, L'x'), {}, {}});
    tooLong[10] = static_cast<std::uint8_t>(kMaxProfilePath + 1);
    tooLong.push_back('x');
    tooLong.push_back(0);
    EXPECT_FALSE(Decode(tooLong).has_value());
    EXPECT_FALSE(Decode(Bytes(kMaxRequestSize + 1, 0)).has_value());
}

}  // namespace
}  // namespace panel::commands
