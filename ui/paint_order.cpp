/*
 * DrawnControls lists a form's visible windowless controls that meet an area, each with its place
 * in form coordinates, in child order.
 */
#include "ui/paint_order.h"

namespace ui {
namespace {

void Collect(const TWinControl& container, Point origin, const Rect& area,
             std::vector<DrawnControl>& drawn) {
    for (const TControl* child : container.Controls()) {
        if (!child->Visible()) continue;
        const Rect place{origin.x + child->Left(), origin.y + child->Top(),
                         origin.x + child->Left() + child->Width(),
                         origin.y + child->Top() + child->Height()};
        if (const auto* inner = dynamic_cast<const TWinControl*>(child)) {
            // A container without its own window is walked with its offset added: a panel at
            // (10,20) puts its child at (5,5) at (15,25). A windowed control and its children are
            // skipped, and containers themselves are never listed.
            if (!inner->HasOwnWindow()) Collect(*inner, {place.left, place.top}, area, drawn);
            continue;
        }
        if (place.Intersects(area)) drawn.push_back({child, place});
    }
}

}  // namespace

std::vector<DrawnControl> DrawnControls(const TWinControl& form, const Rect& area) {
    std::vector<DrawnControl> drawn;
    Collect(form, {0, 0}, area, drawn);
    return drawn;
}

}  // namespace ui
