// A skin folder read with the key table of the control panel.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/datakit/ini_document.h"

namespace datakit {

// One picture value: file,left,top,width,height,page (pieces after the file may be absent).
struct PictureValue {
    std::wstring file;
    std::optional<int> left, top, width, height, page;
};

// Splits a picture value; numbers are read leniently, as the skin reader does.
PictureValue ParsePicture(const std::wstring& value);

// Strict integers of a numeric key; nullopt when a piece is no integer or the count differs.
std::optional<std::vector<int>> ParseNumbers(const std::wstring& value, int count);

struct Point {
    int left;
    int top;
};

// The default speaker layout of the virtual 7.1 stage, in the speaker order
// L, R, C, SUB, LS, RS, LB, RB (top-left corners of the icons).
std::vector<Point> DefaultSpeakerLayout(int cx, int cy, int radius);
// Skin keys of the speakers in the same order.
const std::vector<std::wstring>& SpeakerKeys();

// Loads SkinSetting.ini of a skin folder; nullopt when it cannot be read.
std::optional<IniDocument> LoadSkinSetting(const std::filesystem::path& skinDir);

}  // namespace datakit
