#include "panel/commands/panel_request.h"

#include <array>
#include <cwctype>

namespace panel::commands {
namespace {

constexpr std::array<const wchar_t*, kLastEffect> kEffectNames = {L"None", L"Theater", L"Bathroom",
                                                                  L"Livingroom", L"StoneGallery"};

bool SameIgnoringCase(const std::wstring& a, const wchar_t* b) {
    const std::wstring other(b);
    if (a.size() != other.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::towlower(a[i]) != std::towlower(other[i])) return false;
    }
    return true;
}

}  // namespace

bool IsAcceptableProfilePath(const std::wstring& path) {
    if (path.empty() || path.size() > kMaxProfilePath) return false;
    for (wchar_t c : path) {
        if (c < 0x20 || c == 0x7F) return false;
    }
    return true;
}

std::optional<int> EffectNumber(const std::wstring& name) {
    for (std::size_t i = 0; i < kEffectNames.size(); ++i) {
        if (SameIgnoringCase(name, kEffectNames[i])) return static_cast<int>(i) + kFirstEffect;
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
