/*
 * Builds the picture layers of one panel page of a skin. BuildScene loads SkinSetting.ini, adds
 * the main-window pictures, then adds the page's own group. Each Add reads a picture record,
 * checks the PNG and appends a layer. Later steps change layers by index to show the preview
 * state: knob tops from slider keys, bar heights below knobs, the meter width and the speaker icon
 * positions. Layers are appended in call order, and failures are recorded in `problems` instead of
 * stopping the build.
 */
#include "tools/skinpreview/preview_scene.h"

#include <cmath>

#include "panel/geometry/speaker_math.h"
#include "tools/datakit/png_size.h"
#include "tools/datakit/skin_reader.h"
#include "tools/datakit/text_util.h"

namespace skinpreview {
namespace fs = std::filesystem;
using datakit::ParseNumbers;
using datakit::ParsePicture;
using panel::geometry::PictureRecord;

namespace {

// Keeps references to the folder, settings, scene and problem list, so it must not outlive the
// objects BuildScene passes in.
class SceneBuilder {
  public:
    SceneBuilder(const fs::path& skinDir, const datakit::IniDocument& ini, Scene& scene,
                 std::vector<std::string>& problems)
        : dir_(skinDir), ini_(ini), scene_(scene), problems_(problems) {}

    // Places the picture of `key` as `control`; returns the layer index or -1.
    int Add(const std::string& control, const wchar_t* section, const wchar_t* key) {
        // ParsePicture applies kPageAll when the value names no page; the record's page is not
        // checked here.
        const PictureRecord value = ParsePicture(ini_.Get(section, key));
        // A value with no file adds a problem and no layer.
        if (value.file.empty()) {
            problems_.push_back("[" + datakit::ToUtf8(section) + "] " + datakit::ToUtf8(key) +
                                ": no picture");
            return -1;
        }
        PictureLayer layer;
        layer.control = control;
        layer.file = dir_ / fs::path(value.file);
        std::optional<datakit::PixelSize> size = datakit::ReadPngSize(layer.file);
        if (!size) {
            problems_.push_back(layer.file.string() + ": missing or no PNG file");
            return -1;
        }
        layer.left = value.left;
        layer.top = value.top;
        // The record's width and height take precedence; the PNG's own size fills in whichever one
        // the record lacks.
        layer.width = value.hasWidth ? value.width : size->width;
        layer.height = value.hasHeight ? value.height : size->height;
        scene_.pictures.push_back(layer);
        // The index stays valid because later Adds only append. A reference from At, by contrast,
        // must not be held across another Add.
        return static_cast<int>(scene_.pictures.size()) - 1;
    }

    int Toggle(const std::string& control, const wchar_t* section, const wchar_t* up,
               const wchar_t* down, bool on) {
        // `on` selects the down picture, otherwise the up picture.
        return Add(control, section, on ? down : up);
    }

    std::optional<std::vector<int>> Numbers(const wchar_t* section, const wchar_t* key, int n) {
        auto values = ParseNumbers(ini_.Get(section, key), n);
        // A missing or malformed value adds one problem; callers then leave the affected layers at
        // their record positions.
        if (!values) {
            problems_.push_back("[" + datakit::ToUtf8(section) + "] " + datakit::ToUtf8(key) +
                                ": needs " + std::to_string(n) + " integers");
        }
        return values;
    }

    PictureLayer& At(int index) { return scene_.pictures[static_cast<std::size_t>(index)]; }

  private:
    const fs::path& dir_;
    const datakit::IniDocument& ini_;
    Scene& scene_;
    std::vector<std::string>& problems_;
};

// The knob's top for a band code, as the preset display places it.
int KnobTopForCode(int code, int top, int travel) {
    // Codes up to 1024 map directly, and higher codes are compressed three to one, so 0..1024 and
    // 1024..4095 each cover half the travel. Example with top 100 and travel 200: code 0 gives
    // 300, code 1024 gives 200, and code 4095 gives 100.
    const int d = code <= 1024 ? code : (code - 1023) / 3 + 1024;
    return travel - d * travel / 2048 + top;
}

void AddMain(SceneBuilder& b, int page, const PreviewState& s) {
    b.Add("MainFormImage", L"Main", L"MainFormImage");
    static const wchar_t* kSide[] = {L"MainLeftImage1", L"MainLeftImage2", L"MainLeftImage3",
                                     L"MainLeftImage4"};
    // Only pages 1 to 4 have a side picture; page 5 draws none.
    if (page >= 1 && page <= 4) b.Add("MainLeftImage", L"Main", kSide[page - 1]);
    b.Add("DeviceActiveImage", L"Main", L"DeviceActiveImage");
    b.Add("LogoImage", L"Main", L"LogoImage");
    b.Toggle("PageEQImage", L"Main", L"PageEQUpImage", L"PageEQDownImage", page == 1);
    b.Toggle("PageEffectImage", L"Main", L"PageEffectUpImage", L"PageEffectDownImage", page == 2);
    b.Toggle("PageMicImage", L"Main", L"PageMicUpImage", L"PageMicDownImage", page == 3);
    b.Toggle("PageVirtual7p1Image", L"Main", L"PageVirtual7p1UpImage", L"PageVirtual7p1DownImage",
             page == 4);
    b.Add("Menu1Image", L"Main", L"Menu1ImageUp");
    b.Add("Menu2Image", L"Main", L"Menu2ImageUp");
    b.Add("Menu3Image", L"Main", L"Menu3ImageUp");
    b.Add("MinimizeImage", L"Main", L"MinimizeImageUp");
    b.Add("CloseImage", L"Main", L"CloseImageUp");
    b.Toggle("DeviceInImage", L"Main", L"DeviceActiveUpImage", L"DeviceActiveDownImage",
             s.deviceActive);
    // Up and down are swapped here: DeviceOutImage shows its down picture while the device is
    // inactive.
    b.Toggle("DeviceOutImage", L"Main", L"DeviceUnActiveDownImage", L"DeviceUnActiveUpImage",
             s.deviceActive);
    b.Toggle("LEDImage", L"Main", L"LedImageUp", L"LedImageDown", s.ledOn);
}

void AddEq(SceneBuilder& b, const PreviewState& s) {
    b.Add("Back_EQImage", L"EQ", L"Back_EQImage");
    b.Add("EQGraduationImage", L"EQ", L"EQGraduationImage");
    for (int i = 1; i <= 5; ++i) {
        const std::wstring key = L"EQButtonLineImage" + std::to_wstring(i);
        b.Add("EQButtonLineImage" + std::to_string(i), L"EQ", key.c_str());
    }
    for (int n = 1; n <= 4; ++n) {
        const std::wstring up = L"EQS" + std::to_wstring(n) + L"ImageUp";
        const std::wstring down = L"EQS" + std::to_wstring(n) + L"ImageDown";
        // Only the preset equal to s.preset is drawn pressed.
        b.Toggle("EQS" + std::to_string(n) + "Image", L"EQ", up.c_str(), down.c_str(),
                 n == s.preset);
    }
    b.Toggle("EQEQENImage", L"EQ", L"EQEQENImageUp", L"EQEQENImageDown", s.eqEnable);
    b.Toggle("EQ3DENImage", L"EQ", L"EQ3DENImageUp", L"EQ3DENImageDown", s.threeDEnable);
    b.Add("EQResetImage", L"EQ", L"EQResetImageUp");
    // EQSlider gives the knob top and travel, which all five bands share.
    auto slider = b.Numbers(L"EQ", L"EQSlider", 2);
    static const wchar_t* kBands[] = {L"60", L"300", L"1200", L"3600", L"12000"};
    for (int i = 0; i < 5; ++i) {
        const std::wstring band = std::wstring(L"EQ") + kBands[i] + L"Hz";
        const std::string name = datakit::ToUtf8(band);
        b.Add(name + "BarImage", L"EQ", (band + L"BarImage").c_str());
        // The rest and knob indexes are -1 when their picture is missing, and the resizing below
        // is then skipped.
        const int rest = b.Add(name + "BarDownImage", L"EQ", (band + L"BarDownImage").c_str());
        const int knob = b.Add(name + "SliderImage", L"EQ", (band + L"SliderImage").c_str());
        if (slider && knob >= 0) {
            // s.bandCodes[i] holds the code of band i, turned into a knob top by KnobTopForCode.
            b.At(knob).top = KnobTopForCode(s.bandCodes[i], (*slider)[0], (*slider)[1]);
            if (rest >= 0) {
                // The lower bar is cut so it ends at the knob's bottom edge, with its height never
                // below zero. Example: knob top 150, knob height 20 and bar top 100 give a height
                // of 70.
                b.At(rest).height =
                    std::max(0, b.At(knob).top + b.At(knob).height - b.At(rest).top);
            }
        }
    }
}

void Add3D(SceneBuilder& b, const PreviewState& s) {
    b.Add("Back_3DImage", L"3D", L"Back_3DImage");
    b.Add("D3LChannelImage", L"3D", L"D3LChannelImage");
    b.Add("D3RChannelImage", L"3D", L"D3RChannelImage");
    b.Add("D3ConnectionImage", L"3D", L"D3ConnectionImage");
    b.Add("D3AlphaImage", L"3D", L"D3AlphaIndepImage");
    b.Add("D3BetaImage", L"3D", L"D3BetaIndepImage");
    b.Add("D3ButtonLineImage1", L"3D", L"D3ButtonLineImage1");
    b.Add("D3ButtonLineImage2", L"3D", L"D3ButtonLineImage2");
    // The four 3D axes get scale, bar and knob pictures at their record positions; no preview
    // state moves them.
    for (const wchar_t* part : {L"LAlpha", L"LBeta", L"RAlpha", L"RBeta"}) {
        const std::wstring stem = std::wstring(L"D3") + part;
        const std::string name = datakit::ToUtf8(stem);
        b.Add(name + "GraduationImage", L"3D", (stem + L"GraduationImage").c_str());
        b.Add(name + "BarImage", L"3D", (stem + L"BarImage").c_str());
        b.Add(name + "SliderImage", L"3D", (stem + L"SliderImage").c_str());
    }
    // This switch follows the same threeDEnable flag as the EQ page's 3D switch.
    b.Toggle("D33DENImage", L"3D", L"D33DENImageUp", L"D33DENImageDown", s.threeDEnable);
    b.Toggle("D3FBMImage", L"3D", L"D3FBMImageUp", L"D3FBMImageDown", s.fbmOn);
    b.Add("D3ResetImage", L"3D", L"D3ResetImageUp");
}

void AddEffect(SceneBuilder& b, const PreviewState& s) {
    b.Add("Back_EffectImage", L"Effect", L"Back_EffectImage");
    for (int i = 1; i <= 4; ++i) {
        const std::wstring key = L"EffectButtonLineImage" + std::to_wstring(i);
        b.Add("EffectButtonLineImage" + std::to_string(i), L"Effect", key.c_str());
    }
    static const wchar_t* kEffects[] = {L"Non", L"Theater", L"Bathroom", L"Livingroom",
                                        L"StoneGallery"};
    for (int n = 1; n <= 5; ++n) {
        const std::wstring stem = std::wstring(L"EffectButton") + kEffects[n - 1];
        b.Toggle(datakit::ToUtf8(stem) + "Image", L"Effect", (stem + L"ImageUp").c_str(),
                 (stem + L"ImageDown").c_str(), n == s.effect);
    }
    // The effect picture follows s.effect, which must be 1 to 5 to index kEffects.
    const std::wstring picture = std::wstring(L"EffectPic") + kEffects[s.effect - 1] + L"Image";
    b.Add("EffectPicImage", L"Effect", picture.c_str());
}

void AddMic(SceneBuilder& b, const PreviewState& s) {
    b.Add("Back_MicImage", L"Mic", L"Back_MicImage");
    b.Add("MicPicImage", L"Mic", L"MicPicImage");
    b.Add("MicButtonLineImage", L"Mic", L"MicButtonLineImage");
    b.Toggle("MicBoostImage", L"Mic", L"MicBoostImageUp", L"MicBoostImageDown", s.micBoost);
    b.Toggle("MicMuteImage", L"Mic", L"MicMuteImageUp", L"MicMuteImageDown", s.micMute);
    b.Add("MicGainImage", L"Mic", L"MicGainImage");
    const int meter = b.Add("MicProgressImage", L"Mic", L"MicProgressImage");
    auto length = b.Numbers(L"Mic", L"MicProgressLength", 1);
    // The record's width is replaced by the preview's lit width, capped at MicProgressLength.
    if (meter >= 0 && length) b.At(meter).width = std::min(s.meterWidth, (*length)[0]);
    b.Add("MicGraduationImage", L"Mic", L"MicGraduationImage");
    b.Add("MicBarImage", L"Mic", L"MicBarImage");
    const int rest = b.Add("MicBarDownImage", L"Mic", L"MicBarDownImage");
    const int knob = b.Add("MicSliderImage", L"Mic", L"MicSliderImage");
    auto slider = b.Numbers(L"Mic", L"MicSlider", 2);
    if (slider && knob >= 0) {
        const int top = (*slider)[0], travel = (*slider)[1];
        // The knob rises as the gain goes up: it sits at top + travel at 0 % and at top at 100 %.
        // Example: top 40, travel 100 and 30 % give 110.
        b.At(knob).top = travel + top - s.micPercent * travel / 100;
        if (rest >= 0) {
            // The bar below the knob is cut the same way as the EQ bars.
            b.At(rest).height = std::max(0, b.At(knob).top + b.At(knob).height - b.At(rest).top);
        }
    }
    b.Add("MicValueImage", L"Mic", L"MicValueImage");
}

void AddVirtual(SceneBuilder& b, const PreviewState& s) {
    b.Add("Back_Virtual7p1Image", L"Virtual7ch1", L"Back_Virtual7p1Image");
    b.Add("VirtualPicImage", L"Virtual7ch1", L"VirtualPicImage");
    b.Toggle("VirtualEnableImage", L"Virtual7ch1", L"VirtualEnableImageUp",
             L"VirtualEnableImageDown", s.virtualEnable);
    b.Add("VirtualClockwiseImage", L"Virtual7ch1", L"VirtualClockwiseUpImage");
    b.Add("VirtualCounterclockwiseImage", L"Virtual7ch1", L"VirtualCounterclockwiseUpImage");
    b.Add("VirtualNarrowImage", L"Virtual7ch1", L"VirtualNarrowUpImage");
    b.Add("VirtualEnlargeImage", L"Virtual7ch1", L"VirtualEnlargeUpImage");
    b.Add("VirtualResetImage", L"Virtual7ch1", L"VirtualResetUpImage");
    // VirtualCenter must hold three integers, which are passed to DefaultLayout.
    auto centre = b.Numbers(L"Virtual7ch1", L"VirtualCenter", 3);
    const auto& keys = panel::geometry::kSpeakerImages;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Icons are added in kSpeakerImages order, which must match the order of DefaultLayout's
        // points because layout[i] is used for icon i.
        const int icon = b.Add(datakit::ToUtf8(keys[i]), L"Virtual7ch1", keys[i]);
        if (icon >= 0 && centre) {
            auto layout = panel::geometry::DefaultLayout((*centre)[0], (*centre)[1], (*centre)[2]);
            b.At(icon).left = layout[i].x;
            b.At(icon).top = layout[i].y;
        }
    }
}

}  // namespace

Scene BuildScene(const fs::path& skinDir, int page, const PreviewState& state,
                 std::vector<std::string>& problems) {
    Scene scene;
    std::optional<datakit::IniDocument> ini = datakit::LoadSkinSetting(skinDir);
    if (!ini) {
        // An unreadable settings file returns an empty scene with one problem.
        problems.push_back((skinDir / "SkinSetting.ini").string() + " cannot be read");
        return scene;
    }
    SceneBuilder builder(skinDir, *ini, scene, problems);
    // The main pictures are added first for every page, including an unknown one.
    AddMain(builder, page, state);
    switch (page) {
        case 1:
            AddEq(builder, state);
            break;
        case 2:
            AddEffect(builder, state);
            break;
        case 3:
            AddMic(builder, state);
            break;
        case 4:
            AddVirtual(builder, state);
            break;
        case 5:
            Add3D(builder, state);
            break;
        default:
            // A page outside 1 to 5 keeps only the main pictures and adds a problem.
            problems.push_back("page " + std::to_string(page) + " does not exist");
    }
    return scene;
}

}  // namespace skinpreview
