/*
 * Builds the Tab order with a depth-first walk that collects tab stops, then a stable sort by tab
 * order and position on the form.
 */
#include "ui/focus_chain.h"

#include <algorithm>

#include "ui/component.h"

namespace ui {
namespace {

void Collect(const TWinControl& container, std::vector<TControl*>& chain) {
    for (TControl* child : container.Controls()) {
        // A hidden or disabled container is skipped along with everything inside it.
        if (!child->Showing() || !child->Enabled()) continue;
        if (child->TabStop()) chain.push_back(child);
        // A container can be a tab stop itself and still add its children after it.
        if (auto* inner = dynamic_cast<TWinControl*>(child)) Collect(*inner, chain);
    }
}

}  // namespace

std::vector<TControl*> FocusChain(const TWinControl& container) {
    std::vector<TControl*> chain;
    Collect(container, chain);
    // Stable, so ties keep walk order. FormRect compares controls in different containers in one
    // coordinate space: with equal tab order and tops at 10 and 10, the control at left 20 comes
    // before the one at 50.
    std::stable_sort(chain.begin(), chain.end(), [](const TControl* a, const TControl* b) {
        const Rect ra = a->FormRect(), rb = b->FormRect();
        if (a->TabOrder() != b->TabOrder()) return a->TabOrder() < b->TabOrder();
        if (ra.top != rb.top) return ra.top < rb.top;
        return ra.left < rb.left;
    });
    return chain;
}

}  // namespace ui
