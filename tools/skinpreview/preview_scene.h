// What the main window shows on one page of a skin: the pictures in drawing order and,
// when a language is given, the captions. The controls stand in a fixed example state so
// that pressed and released pictures, knobs, meters and the speaker stage all appear.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace skinpreview {

struct PictureLayer {
    std::string control;         // the window's control that shows the picture
    std::filesystem::path file;  // the picture file
    int left = 0, top = 0;       // window pixels
    int width = 0, height = 0;   // the control's size; the picture is cut to it
};

struct CaptionLayer {
    std::wstring text;
    int left = 0, top = 0;
    unsigned colour = 0;  // 0x00BBGGRR
    std::wstring font;
    int pixelSize = 12;
};

// The area a caption may cover in any font of its size: ideographs an em wide, other
// characters three quarters of one, with a margin; window pixels, right and bottom exclusive.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
};
Box CaptionBox(const CaptionLayer& caption);

struct PreviewState {
    int preset = 1;  // S1..S4
    int bandCodes[5] = {0xA00, 0x700, 0x400, 0x4C0, 0x900};
    bool eqEnable = true, threeDEnable = false, fbmOn = true;
    int effect = 2;  // 1 Nothing .. 5 StoneGallery
    bool micBoost = false, micMute = false;
    int micPercent = 65;
    int meterWidth = 250;  // level meter width in pixels
    bool virtualEnable = true, ledOn = true, deviceActive = true;
};

// The state a sound profile (the panel's LastProfile.ini layout) gives the pages: preset S1's
// bands and EQ switch, the effect, the virtual 7.1 switch and the LED. As when the panel loads
// a profile, the 3D values and the speakers stay as they are. False, with a problem added, when
// the file cannot be read or a value is no integer.
bool ReadProfileState(const std::filesystem::path& profile, PreviewState& state,
                      std::vector<std::string>& problems);

struct Scene {
    std::vector<PictureLayer> pictures;
    std::vector<CaptionLayer> captions;
};

// Builds page `page` (1 EQ, 2 Effect, 3 Mic, 4 Virtual 7.1, 5 3D) of the skin folder.
// Problems (a missing key, a bad number) are added to `problems`; the scene holds what
// could be placed.
Scene BuildScene(const std::filesystem::path& skinDir, int page, const PreviewState& state,
                 std::vector<std::string>& problems);

// Adds the captions of a Language.ini that show on `page`.
void AddCaptions(const std::filesystem::path& languageIni, int page, const PreviewState& state,
                 Scene& scene, std::vector<std::string>& problems);

}  // namespace skinpreview
