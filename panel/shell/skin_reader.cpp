#include "panel/shell/skin_reader.h"

#include <vector>

#include "foundation/int_conversion.h"
#include "foundation/profile_values.h"
#include "foundation/read_bounds.h"
#include "foundation/split_text.h"
#include "panel/frame/main_form.h"
#include "panel/shell/skin_keys.h"
#include "ui/convert.h"

namespace panel::shell {
namespace {

using foundation::bounds::Coordinate;
using foundation::bounds::Size;

// An empty piece, or one of spaces only ("file, 10, 20, , 100"), gives no number.
bool Blank(const std::wstring& piece) {
    return piece.find_first_not_of(L' ') == std::wstring::npos;
}

// The strict integers of a numeric key; a missing piece is an empty, and so bad, number.
std::vector<int> ReadNumbers(const std::wstring& value, int count) {
    std::vector<std::wstring> pieces;
    foundation::SplitCommaText(value, pieces);
    std::vector<int> numbers;
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<std::size_t>(i);
        numbers.push_back(ui::StrToInt(index < pieces.size() ? pieces[index] : std::wstring()));
    }
    return numbers;
}

void StoreNumbers(std::wstring_view key, const std::vector<int>& n, int oldVersion,
                  SkinRecords& skin, double& previousRadius) {
    SkinGeometry& g = skin.geometry;
    const int shiftLeft = oldVersion != 0 ? kOldVersionLeft : 0;
    const int shiftTop = oldVersion != 0 ? kOldVersionTop : 0;
    if (key == L"EQSlider") {
        g.eqTop = Coordinate(std::int64_t{n[0]} + shiftTop);
        g.eqTravel = Size(n[1]);
    } else if (key == L"MicSlider") {
        g.micTop = Coordinate(std::int64_t{n[0]} + shiftTop);
        g.micTravel = Size(n[1]);
    } else if (key == L"MicProgressLength") {
        g.micProgressLength = Size(n[0]);
    } else if (key == L"VirtualCenter") {
        previousRadius = g.radius;
        g.centreX = Coordinate(std::int64_t{n[0]} + shiftLeft);
        g.centreY = Coordinate(std::int64_t{n[1]} + shiftTop);
        g.radius = Size(n[2]);
    } else if (key == L"BevelLine") {
        g.bevelLine = n[0];
    }
}

}  // namespace

std::wstring SkinRoot(const frame::MainFormState& state) {
    return state.AppFolder + state.Config.SkinFolderName + L"\\";
}

std::wstring SkinFolder(const frame::MainFormState& state) {
    return SkinRoot(state) + state.SkinName + L"\\";
}

PictureRecord ParsePictureRecord(const std::wstring& value, int sectionPage, int oldVersion) {
    std::vector<std::wstring> pieces;
    foundation::SplitCommaText(value, pieces);
    PictureRecord record;
    record.page = sectionPage;
    record.file = pieces.empty() ? std::wstring() : pieces[0].substr(0, kPictureFileLimit);
    // Positions are window coordinates, after the older layout's offset; sizes are bounded.
    const bool older = oldVersion != 0 && sectionPage != kPageAll;
    struct Field {
        int* value;
        bool* given;
        int (*bound)(std::int64_t);
        int shift;
    };
    const Field fields[] = {
        {&record.left, &record.hasLeft, Coordinate, older ? kOldVersionLeft : 0},
        {&record.top, &record.hasTop, Coordinate, older ? kOldVersionTop : 0},
        {&record.width, &record.hasWidth, Size, 0},
        {&record.height, &record.hasHeight, Size, 0}};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        if (i + 1 >= pieces.size() || Blank(pieces[i + 1])) continue;
        const std::int64_t number = foundation::LenientToInt(pieces[i + 1]);
        *fields[i].value = fields[i].bound(number + fields[i].shift);
        *fields[i].given = true;
    }
    if (pieces.size() > 5 && !Blank(pieces[5])) record.page = foundation::LenientToInt(pieces[5]);
    return record;
}

void ReadSkinFile(platform::ProfileStrings& profile, const std::wstring& file, int oldVersion,
                  SkinRecords& skin, double& previousRadius) {
    skin.pictures.clear();
    skin.aboutLogo = {};
    for (const SkinSection& section : kSkinSections) {
        const std::wstring sectionName(section.name);
        for (const SkinKey& key : section.keys) {
            const std::wstring keyName(key.name);
            std::wstring value;
            (void)foundation::ReadIniString(profile, file, sectionName, keyName, value);
            if (key.kind == SkinValueKind::Numbers) {
                StoreNumbers(key.name, ReadNumbers(value, key.numberCount), oldVersion, skin,
                             previousRadius);
                continue;
            }
            PictureRecord record = ParsePictureRecord(value, key.page, oldVersion);
            if (section.name == L"About")
                skin.aboutLogo = record;
            else
                skin.pictures[keyName] = record;
        }
    }
}

void ReadSkin(frame::TAudioMainForm& form, const std::wstring& name) {
    frame::MainFormState& state = form.State();
    const std::wstring file = SkinRoot(state) + name + L"\\" + std::wstring(kSkinSettingFileName);
    ReadSkinFile(form.Api().profile, file, state.OldVersion, state.Skin, state.PreviousRadius);
}

}  // namespace panel::shell
