/*
 * Checks a skin folder. CheckSkin decodes SkinSetting.ini and walks the section and key tables of
 * panel::geometry. Number keys must parse to their count of strict integers, and picture keys go
 * through CheckPicture, which opens each named PNG and compares its size and place with the
 * record. CheckSkin then checks the 3D link pictures and the window outline file.
 * CheckSkinGeometry reads the settings again and tests how values relate: knobs inside their
 * travel, the microphone meter length and speaker icons on their stage.
 */
#include "tools/datakit/skin_check.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "panel/geometry/skin_keys.h"
#include "panel/geometry/speaker_math.h"
#include "panel/main_window.h"
#include "tools/datakit/numbers.h"
#include "tools/datakit/png_size.h"
#include "tools/datakit/profile_text.h"
#include "tools/datakit/skin_reader.h"
#include "tools/datakit/text_util.h"

namespace datakit {
namespace fs = std::filesystem;
using panel::geometry::PictureRecord;
using panel::geometry::SkinValueKind;

namespace {

std::string Where(std::wstring_view section, std::wstring_view key) {
    return "[" + ToUtf8(section) + "] " + ToUtf8(key);
}

void CheckPicture(const fs::path& skinDir, const panel::geometry::SkinSection& section,
                  const panel::geometry::SkinKey& key, const std::wstring& value,
                  std::vector<std::string>& problems) {
    // The first piece is the file name; every later piece must be empty or a strict integer.
    const std::string where = Where(section.name, key.name);
    std::vector<std::wstring> pieces = SplitCommas(value);
    if (pieces.size() > 6) problems.push_back(where + ": more than six pieces");
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        if (!pieces[i].empty() && !StrictInt(pieces[i])) {
            problems.push_back(where + ": piece " + std::to_string(i + 1) + " is no number");
        }
    }
    // Each check below needs what the one before it found, so a missing file, picture or position
    // ends this key's checks with one problem.
    const PictureRecord picture = ParsePicture(value, key.page);
    if (picture.file.empty()) {
        problems.push_back(where + ": no picture file");
        return;
    }
    const fs::path file = skinDir / fs::path(picture.file);
    std::optional<PixelSize> size = ReadPngSize(file);
    if (!size) {
        problems.push_back(where + ": picture " + ToUtf8(picture.file) +
                           " is missing or no PNG file");
        return;
    }
    if (!picture.hasLeft || !picture.hasTop) {
        problems.push_back(where + ": no position");
        return;
    }
    // A record that omits its size takes the picture's own, so only an explicitly given width or
    // height can disagree with the PNG file.
    const int width = picture.hasWidth ? picture.width : size->width;
    const int height = picture.hasHeight ? picture.height : size->height;
    if (width != size->width || height != size->height) {
        problems.push_back(where + ": record size " + std::to_string(width) + "x" +
                           std::to_string(height) + " differs from the picture's " +
                           std::to_string(size->width) + "x" + std::to_string(size->height));
    }
    // The whole picture must fit, so the right and bottom edges may reach the window size but not
    // pass it.
    if (picture.left < 0 || picture.top < 0 ||
        picture.left + width > panel::geometry::kWindowWidth ||
        picture.top + height > panel::geometry::kWindowHeight) {
        problems.push_back(where + ": picture lies outside the 800 x 500 window");
    }
    if (picture.page < 0 || picture.page > panel::geometry::kPage3D) {
        problems.push_back(where + ": page " + std::to_string(picture.page) + " does not exist");
    }
    // A page-bound picture whose key defaults to "every page" must name its page.
    const bool mainWindowSection = section.page == panel::geometry::kPageAll;
    if (!mainWindowSection && key.page == panel::geometry::kPageAll &&
        picture.page == panel::geometry::kPageAll) {
        problems.push_back(where + ": names no page and would show on every page");
    }
}

}  // namespace

std::vector<std::string> CheckRegionFile(const fs::path& file, int width, int height) {
    std::vector<std::string> problems;
    std::ifstream in(file, std::ios::binary);
    if (!in) return {"window outline " + file.filename().string() + " is missing"};
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    auto i32 = [&](std::size_t at) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes[at]) |
                                         (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
                                         (static_cast<std::uint32_t>(bytes[at + 2]) << 16) |
                                         (static_cast<std::uint32_t>(bytes[at + 3]) << 24));
    };
    // The 32-byte header holds the header size at byte 0, the type at 4 and the rectangle count at
    // 8. The bounds follow at 16, 20, 24 and 28 as left, top, right and bottom; bytes 12..15 are
    // not read.
    if (bytes.size() < 32) return {"window outline: shorter than its header"};
    const std::int32_t count = i32(8);
    if (i32(0) != 32) problems.push_back("window outline: header size is not 32");
    if (i32(4) != 1) problems.push_back("window outline: type is not 1 (rectangles)");
    // The count is tested as positive before conversion, so a negative count cannot become a huge
    // size. The file must be exactly the header plus 16 bytes per rectangle, so three rectangles
    // need 80 bytes. A mismatch stops here, because reading the rectangles could run past the end.
    if (count <= 0 || bytes.size() != 32 + 16 * static_cast<std::size_t>(count)) {
        problems.push_back("window outline: rectangle count does not match the file size");
        return problems;
    }
    const std::int32_t bl = i32(16), bt = i32(20), br = i32(24), bb = i32(28);
    if (bl != 0 || bt != 0 || br != width || bb != height) {
        problems.push_back("window outline: bounds are not the window's");
    }
    for (std::int32_t n = 0; n < count; ++n) {
        const std::size_t at = 32 + 16 * static_cast<std::size_t>(n);
        const std::int32_t l = i32(at), t = i32(at + 4), r = i32(at + 8), b = i32(at + 12);
        // Each rectangle must be non-empty, with right above left and bottom above top, and must
        // lie within the bounds.
        if (l < bl || t < bt || r > br || b > bb || l >= r || t >= b) {
            problems.push_back("window outline: rectangle " + std::to_string(n) +
                               " is empty or outside the bounds");
        }
    }
    return problems;
}

std::vector<std::string> CheckSkin(const fs::path& skinDir) {
    std::vector<std::string> problems;
    std::optional<ProfileText> text =
        ReadProfileText(skinDir / fs::path(panel::geometry::kSkinSettingFileName));
    if (!text) return {"SkinSetting.ini is missing"};
    if (!IsPortableProfileEncoding(text->encoding)) {
        problems.push_back("SkinSetting.ini is neither ASCII nor UTF-16LE with a byte-order mark");
    }
    IniDocument ini(text->text);
    for (const auto& section : panel::geometry::kSkinSections) {
        for (const auto& key : section.keys) {
            const std::wstring value = ini.Get(section.name, key.name);
            if (value.empty()) {
                problems.push_back(Where(section.name, key.name) + ": missing");
            } else if (key.kind == SkinValueKind::Numbers) {
                if (!ParseNumbers(value, key.numberCount)) {
                    problems.push_back(Where(section.name, key.name) + ": needs " +
                                       std::to_string(key.numberCount) + " strict integers");
                }
            } else {
                CheckPicture(skinDir, section, key, value, problems);
            }
        }
    }
    // These 3D link pictures are optional, so a value without a file is skipped. A named file must
    // be a readable PNG inside the 3D subfolder rather than the skin folder.
    for (std::wstring_view key : panel::geometry::kSkinLinkModeKeys) {
        const PictureRecord picture = ParsePicture(ini.Get(L"3D", key));
        if (picture.file.empty()) continue;
        if (!ReadPngSize(skinDir / fs::path(panel::geometry::kSkin3DFolderName) /
                         fs::path(picture.file))) {
            problems.push_back(Where(L"3D", key) + ": picture missing from the 3D folder");
        }
    }
    for (std::string& p :
         CheckRegionFile(skinDir / fs::path(panel::geometry::kSkinRegionFileName),
                         panel::geometry::kWindowWidth, panel::geometry::kWindowHeight)) {
        problems.push_back(std::move(p));
    }
    return problems;
}

std::vector<std::string> CheckSkinGeometry(const fs::path& skinDir) {
    std::vector<std::string> problems;
    // Missing or malformed keys are CheckSkin's to report; here each block runs only when its
    // numbers parse and otherwise adds nothing.
    std::optional<IniDocument> ini = LoadSkinSetting(skinDir);
    if (!ini) return {"SkinSetting.ini is missing"};
    auto numbers = [&](const wchar_t* section, const wchar_t* key, int count) {
        return ParseNumbers(ini->Get(section, key), count);
    };
    auto picture = [&](const wchar_t* section, const wchar_t* key) {
        return ParsePicture(ini->Get(section, key));
    };
    // The knob's top must lie in top..bottom inclusive; a record without a top counts as outside.
    auto knobWithin = [&](const wchar_t* section, const wchar_t* key, int top, int bottom) {
        const PictureRecord knob = picture(section, key);
        if (!knob.hasTop || knob.top < top || knob.top > bottom) {
            problems.push_back(Where(section, key) + ": knob outside its travel " +
                               std::to_string(top) + ".." + std::to_string(bottom));
        }
    };

    if (auto eq = numbers(L"EQ", L"EQSlider", 2)) {
        // The knobs may sit anywhere from the first number to the first plus the second.
        const int top = (*eq)[0], travel = (*eq)[1];
        if (travel <= 0) problems.push_back("[EQ] EQSlider: the travel must be positive");
        for (const wchar_t* key :
             {L"EQ60HzSliderImage", L"EQ300HzSliderImage", L"EQ1200HzSliderImage",
              L"EQ3600HzSliderImage", L"EQ12000HzSliderImage"}) {
            knobWithin(L"EQ", key, top, top + travel);
        }
        // The 3D knobs move over the EQ travel from a fixed top, but are held to a fixed range.
        if (panel::k3DKnobTop + travel != panel::k3DKnobBottom) {
            problems.push_back("[EQ] EQSlider: a travel of " + std::to_string(travel) +
                               " does not fit the 3D knobs' range 105..225");
        }
        for (const wchar_t* key : {L"D3LAlphaSliderImage", L"D3LBetaSliderImage",
                                   L"D3RAlphaSliderImage", L"D3RBetaSliderImage"}) {
            knobWithin(L"3D", key, panel::k3DKnobTop, panel::k3DKnobBottom);
        }
    }
    if (auto mic = numbers(L"Mic", L"MicSlider", 2)) {
        // The same rule applies to the microphone knob: first number as its top, second as its
        // travel.
        knobWithin(L"Mic", L"MicSliderImage", (*mic)[0], (*mic)[0] + (*mic)[1]);
    }
    if (auto length = numbers(L"Mic", L"MicProgressLength", 1)) {
        const PictureRecord meter = picture(L"Mic", L"MicProgressImage");
        std::optional<PixelSize> size = ReadPngSize(skinDir / fs::path(meter.file));
        // The length must be at least 10. The upper limit, the meter picture's width, applies only
        // when that picture can be read.
        if ((*length)[0] < 10 || (size && (*length)[0] > size->width)) {
            problems.push_back("[Mic] MicProgressLength: outside 10..the meter picture's width");
        }
    }
    if (auto centre = numbers(L"Virtual7ch1", L"VirtualCenter", 3)) {
        const int cx = (*centre)[0], cy = (*centre)[1], radius = (*centre)[2];
        const PictureRecord stage = picture(L"Virtual7ch1", L"VirtualPicImage");
        // Gives one position per speaker from the centre and radius; each position pairs with the
        // icon key of the same index in kSpeakerImages.
        const auto layout = panel::geometry::DefaultLayout(cx, cy, radius);
        for (std::size_t i = 0; i < layout.size(); ++i) {
            const wchar_t* key = panel::geometry::kSpeakerImages[i];
            const PictureRecord icon = picture(L"Virtual7ch1", key);
            std::optional<PixelSize> size = ReadPngSize(skinDir / fs::path(icon.file));
            // A speaker is skipped when its icon cannot be read or the stage record lacks a
            // position or size, since a bound would then be unknown.
            if (!size || !stage.hasLeft || !stage.hasTop || !stage.hasWidth || !stage.hasHeight)
                continue;
            // The icon must stay where a drag may put it, also after "Enlarge" has moved
            // every speaker out by the same step until the outermost is 111 px away.
            const double dx = layout[i].x - cx, dy = layout[i].y - cy;
            const double distance = std::hypot(dx, dy);
            // radius / 2 is integer division, so a radius of 100 gives 111 - 50 × 1.6 = 31 extra
            // pixels.
            const double widen = 111.0 - (radius / 2) * 1.6;
            for (double extra : {0.0, widen}) {
                // Scaling along the speaker's direction adds extra to its distance. At dx 40 and
                // dy 30 the distance is 50, and 31 extra gives a scale of 1.62, which puts the
                // icon's corner at 64, 48 from the centre. A speaker at the centre stays put.
                const double scale = distance > 0 ? (distance + extra) / distance : 1.0;
                const int left = cx + static_cast<int>(dx * scale);
                const int top = cy + static_cast<int>(dy * scale);
                // The icon's top-left corner and size must keep 10 pixels from each edge of the
                // stage picture.
                if (left <= stage.left + 10 || left + size->width > stage.left + stage.width - 10 ||
                    top < stage.top + 10 || top + size->height > stage.top + stage.height - 10) {
                    problems.push_back("[Virtual7ch1] " + ToUtf8(key) +
                                       ": the speaker leaves the stage picture");
                    // Reports each speaker once, even if both positions fail.
                    break;
                }
            }
        }
    }
    return problems;
}

}  // namespace datakit
