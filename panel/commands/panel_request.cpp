/*
 * Checks and translates command-line values: letter case, profile paths, and effect names to their
 * numbers and back.
 */
#include "panel/commands/panel_request.h"

#include <array>
#include <cwctype>

namespace panel::commands {
namespace {

// The order sets each number as index plus kFirstEffect, so Bathroom at index 2 is effect 3.
constexpr std::array<const wchar_t*, kLastEffect> kEffectNames = {L"None", L"Theater", L"Bathroom",
                                                                  L"Livingroom", L"StoneGallery"};

}  // namespace

std::wstring LowerCase(std::wstring text) {
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

bool IsAcceptableProfilePath(const std::wstring& path) {
    if (path.empty() || path.size() > kMaxProfilePath) return false;
    for (wchar_t c : path) {
        // A single control character, DEL included, rejects the whole path.
        if (c < 0x20 || c == 0x7F) return false;
    }
    return true;
}

std::optional<int> EffectNumber(const std::wstring& name) {
    const std::wstring lower = LowerCase(name);
    for (std::size_t i = 0; i < kEffectNames.size(); ++i) {
        // Both sides are lowered, so bathroom and BATHROOM both give 3.
        if (lower == LowerCase(kEffectNames[i])) return static_cast<int>(i) + kFirstEffect;
    }
    return std::nullopt;
}

std::wstring EffectNames() {
    std::wstring text;
    for (const wchar_t* name : kEffectNames) {
        if (!text.empty()) text += L", ";
        text += name;
    }
    return text;
}

}  // namespace panel::commands
