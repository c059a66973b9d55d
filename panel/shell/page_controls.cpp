/*
 * Looks up entries of the constant page-button and effect tables. Page buttons can be found by
 * page, by button index or by Tag through one member-pointer search. Preset, page and effect label
 * names come from fixed arrays. Numbers outside the tables give null or an empty view.
 */
#include "panel/shell/page_controls.h"

namespace panel::shell {
namespace {

// A linear scan in table order, so the first button whose member equals `value` wins.
template <class Member>
const PageButton* FindButton(Member member, int value) {
    for (const PageButton& button : kPageButtons) {
        if (button.*member == value) return &button;
    }
    return nullptr;
}

}  // namespace

const PageButton* PageButtonOfPage(int page) {
    return FindButton(&PageButton::page, page);
}

const PageButton* PageButtonOfIndex(int index) {
    return FindButton(&PageButton::index, index);
}

const PageButton* PageButtonOfTag(int tag) {
    return FindButton(&PageButton::tag, tag);
}

std::wstring_view PageLabelName(int page) {
    const PageButton* button = PageButtonOfPage(page);
    return button != nullptr ? button->label : std::wstring_view();
}

std::wstring_view PresetLabelName(int preset) {
    static constexpr std::wstring_view kLabels[] = {L"EQS1Label", L"EQS2Label", L"EQS3Label",
                                                    L"EQS4Label"};
    // Presets are 1-based, so preset 2 reads kLabels[1], "EQS2Label".
    return preset >= 1 && preset <= 4 ? kLabels[preset - 1] : std::wstring_view();
}

const EffectControls* EffectOf(int effect) {
    // Effect n maps to kEffects[n - 1]; anything outside 1..5 returns null instead of indexing out
    // of range.
    return effect >= 1 && effect <= 5 ? &kEffects[static_cast<std::size_t>(effect - 1)] : nullptr;
}

std::wstring_view EffectLabelName(int effect) {
    const EffectControls* controls = EffectOf(effect);
    return controls != nullptr ? controls->label : std::wstring_view();
}

}  // namespace panel::shell
