// The order in which a form paints its drawn controls (pictures, captions, bevels): the shown
// controls of the form and of its children without a window of their own, each in the list of
// its parent, with its place on the form.
#pragma once

#include <vector>

#include "ui/component.h"
#include "ui/geometry.h"

namespace ui {

struct DrawnControl {
    const TControl* control;
    Rect place;  // form coordinates
};

// Those reaching into the area, in the order they are painted.
std::vector<DrawnControl> DrawnControls(const TWinControl& form, const Rect& area);

}  // namespace ui
