// What the panel keeps of the current skin: one picture record per picture key of
// SkinSetting.ini, and the geometry its numeric keys give.
#pragma once

#include <map>
#include <string>

namespace panel::geometry {

inline constexpr std::size_t kPictureFileLimit = 63;

// A picture key's value: file, position, size and page. A number that was not given leaves
// its field unset.
struct PictureRecord {
    std::wstring file;  // relative to the skin folder; empty: no picture
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool hasLeft = false;
    bool hasTop = false;
    bool hasWidth = false;
    bool hasHeight = false;
    int page = 0;  // 0: every page

    bool Given() const { return !file.empty(); }
};

// Slider travel, level meter length, stage geometry and page separators of a skin.
struct SkinGeometry {
    int eqTop = 0;
    int eqTravel = 0;
    int micTop = 0;
    int micTravel = 0;
    int micProgressLength = 0;
    int centreX = 0;
    int centreY = 0;
    int radius = 0;
    int bevelLine = 0;  // not 0: the page separators show
};

struct SkinRecords {
    // By key name (L"EQEQENImageDown"); keys not read have no entry.
    std::map<std::wstring, PictureRecord, std::less<>> pictures;
    // Section About's LogoImage: the About window's logo (the main window's LogoImage is a
    // key of section Main).
    PictureRecord aboutLogo;
    SkinGeometry geometry;

    // The record of `key`, or an empty one.
    const PictureRecord& Picture(std::wstring_view key) const {
        static const PictureRecord kNone;
        auto it = pictures.find(key);
        return it == pictures.end() ? kNone : it->second;
    }
};

}  // namespace panel::geometry
