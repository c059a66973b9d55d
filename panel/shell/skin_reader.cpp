/*
 * Reads a skin's setting file into SkinRecords by walking the skin key table section by section.
 * Numeric keys become geometry, and every other key becomes a picture record. Picture records of
 * the About section go to aboutLogo, and all others go into the picture map under their key name.
 * An old-version layout shifts left and top coordinates by fixed offsets, both for numeric keys
 * here and for picture records through ParsePictureRecord. The folder helpers build the paths that
 * ReadSkin and the region file use.
 */
#include "panel/shell/skin_reader.h"

#include <vector>

#include "foundation/profile_values.h"
#include "foundation/read_bounds.h"
#include "panel/geometry/skin_keys.h"
#include "panel/geometry/skin_values.h"
#include "panel/model/panel_context.h"
#include "ui/convert.h"

namespace panel::shell {
namespace {

using foundation::bounds::Coordinate;
using foundation::bounds::Size;

// The strict integers of a numeric key; the first piece that is no integer raises ui::Error.
std::vector<int> ReadNumbers(const std::wstring& value, int count) {
    std::vector<int> numbers;
    for (const std::wstring& piece : geometry::NumberPieces(value, count))
        numbers.push_back(ui::StrToInt(piece));
    return numbers;
}

void StoreNumbers(std::wstring_view key, const std::vector<int>& n, int oldVersion,
                  geometry::SkinRecords& skin, double& previousRadius) {
    geometry::SkinGeometry& g = skin.geometry;
    // Only coordinates are shifted; travel, lengths and the radius are sizes and keep their
    // values.
    const int shiftLeft = oldVersion != 0 ? geometry::kOldVersionLeft : 0;
    const int shiftTop = oldVersion != 0 ? geometry::kOldVersionTop : 0;
    if (key == L"EQSlider") {
        // The value is widened to 64 bits before the shift, so the sum cannot overflow int before
        // Coordinate receives it.
        g.eqTop = Coordinate(std::int64_t{n[0]} + shiftTop);
        g.eqTravel = Size(n[1]);
    } else if (key == L"MicSlider") {
        g.micTop = Coordinate(std::int64_t{n[0]} + shiftTop);
        g.micTravel = Size(n[1]);
    } else if (key == L"MicProgressLength") {
        g.micProgressLength = Size(n[0]);
    } else if (key == L"VirtualCenter") {
        // The old radius is saved before the new one is stored, so FitSoundToSkin can scale
        // speaker distances by new over old.
        previousRadius = g.radius;
        g.centreX = Coordinate(std::int64_t{n[0]} + shiftLeft);
        g.centreY = Coordinate(std::int64_t{n[1]} + shiftTop);
        g.radius = Size(n[2]);
    } else if (key == L"BevelLine") {
        // BevelLine is stored as read; ApplySkin only tests it against 0.
        g.bevelLine = n[0];
    }
}

}  // namespace

std::wstring SkinRoot(const model::MainFormState& state) {
    return state.AppFolder + state.Config.SkinFolderName + L"\\";
}

std::wstring SkinFolder(const model::MainFormState& state) {
    return SkinRoot(state) + state.SkinName + L"\\";
}

void ReadSkinFile(platform::ProfileStrings& profile, const std::wstring& file, int oldVersion,
                  geometry::SkinRecords& skin, double& previousRadius) {
    // Pictures and the logo are cleared, but geometry is not; each numeric key overwrites its own
    // fields as it is read.
    skin.pictures.clear();
    skin.aboutLogo = {};
    for (const geometry::SkinSection& section : geometry::kSkinSections) {
        const std::wstring sectionName(section.name);
        for (const geometry::SkinKey& key : section.keys) {
            const std::wstring keyName(key.name);
            std::wstring value;
            (void)foundation::ReadIniString(profile, file, sectionName, keyName, value);
            if (key.kind == geometry::SkinValueKind::Numbers) {
                StoreNumbers(key.name, ReadNumbers(value, key.numberCount), oldVersion, skin,
                             previousRadius);
                continue;
            }
            geometry::PictureRecord record =
                geometry::ParsePictureRecord(value, key.page, oldVersion);
            if (section.name == L"About")
                skin.aboutLogo = record;
            else
                skin.pictures[keyName] = record;
        }
    }
}

void ReadSkin(model::PanelContext& form, const std::wstring& name) {
    model::MainFormState& state = form.State();
    // The path is built from the `name` argument, not from state.SkinName.
    const std::wstring file =
        SkinRoot(state) + name + L"\\" + std::wstring(geometry::kSkinSettingFileName);
    ReadSkinFile(form.Api().profile, file, state.OldVersion, state.Skin, state.PreviousRadius);
}

}  // namespace panel::shell
