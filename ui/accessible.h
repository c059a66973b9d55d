// What a screen reader is told of a control: a name, a role, a value and a state, kept in the
// model and answered to the operating system by the backend.
#pragma once

#include <string>

namespace ui {

// The roles the controls of our forms take (the standard accessibility roles of the same names).
enum class AccessibleRole { None, PushButton, ToggleButton, Slider, PageTab, Text, Graphic };

namespace access_state {
inline constexpr unsigned kUnavailable = 0x1;
inline constexpr unsigned kPressed = 0x8;
inline constexpr unsigned kFocused = 0x4;
inline constexpr unsigned kInvisible = 0x8000;
inline constexpr unsigned kFocusable = 0x100000;
}  // namespace access_state

// What changed, for the announcement to the screen reader.
enum class AccessEvent { Focus, Name, Value, State };

struct AccessibleDescription {
    std::wstring name;
    AccessibleRole role = AccessibleRole::None;
    std::wstring value;
    unsigned state = 0;  // access_state bits
};

// The role as a screen reader says it ("slider", "toggle button").
std::wstring RoleText(AccessibleRole role);
// Name, role, then the value or "pressed": "60 Hz, slider, 0 dB", "Bathroom, toggle button,
// pressed".
std::wstring SpokenText(const AccessibleDescription& description);

}  // namespace ui
