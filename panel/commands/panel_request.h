// What the command line asks of the panel, the same whether the panel starts with it or a
// running panel receives it: a sound profile to load, an EQ preset, a room effect.
#pragma once

#include <optional>
#include <string>

namespace panel::commands {

inline constexpr int kFirstPreset = 1;
inline constexpr int kLastPreset = 4;
inline constexpr int kFirstEffect = 1;  // 1 no effect, 2 Theater, 3 Bathroom, 4 Livingroom,
inline constexpr int kLastEffect = 5;   // 5 StoneGallery
// A profile path fits the file functions' 260-character buffer with its terminator.
inline constexpr std::size_t kMaxProfilePath = 259;

struct PanelRequest {
    std::optional<std::wstring> profile;
    std::optional<int> preset;
    std::optional<int> effect;

    bool Empty() const { return !profile && !preset && !effect; }
    bool operator==(const PanelRequest&) const = default;
};

// A path the panel accepts as a profile to load: not empty, within kMaxProfilePath and free of
// control characters.
bool IsAcceptableProfilePath(const std::wstring& path);

// The text with every letter in lower case (names and options are matched without regard to
// case).
std::wstring LowerCase(std::wstring text);

// The effect number of a name ("Bathroom", any case), none for an unknown name.
std::optional<int> EffectNumber(const std::wstring& name);
// The names of the effects 1..5, for messages: "None, Theater, Bathroom, Livingroom,
// StoneGallery".
std::wstring EffectNames();

}  // namespace panel::commands
