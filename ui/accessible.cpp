/*
 * Turns an accessible description into the phrase a screen reader speaks: the name, the role word,
 * the value, then the state words, all joined with commas.
 */
#include "ui/accessible.h"

namespace ui {

std::wstring RoleText(AccessibleRole role) {
    switch (role) {
        case AccessibleRole::PushButton:
            return L"button";
        case AccessibleRole::ToggleButton:
            return L"toggle button";
        case AccessibleRole::Slider:
            return L"slider";
        case AccessibleRole::PageTab:
            return L"page tab";
        case AccessibleRole::Text:
            return L"text";
        case AccessibleRole::Graphic:
            return L"graphic";
        case AccessibleRole::None:
            break;
    }
    return L"";
}

std::wstring SpokenText(const AccessibleDescription& description) {
    std::wstring text = description.name;
    // Empty parts are skipped and a comma goes only between parts, so an unnamed Graphic with no
    // value and no state reads just "graphic".
    auto add = [&text](const std::wstring& part) {
        if (part.empty()) return;
        if (!text.empty()) text += L", ";
        text += part;
    };
    add(RoleText(description.role));
    add(description.value);
    if (description.state & access_state::kPressed) add(L"pressed");
    if (description.state & access_state::kUnavailable) add(L"unavailable");
    return text;
}

}  // namespace ui
