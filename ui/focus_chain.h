// The order in which Tab moves through a form's controls.
#pragma once

#include <vector>

namespace ui {

class TControl;
class TWinControl;

// The tab stops of a container and of the containers in it that are showing and enabled,
// ordered by tab order and then in reading order: by top edge, then by left edge.
std::vector<TControl*> FocusChain(const TWinControl& container);

}  // namespace ui
