// The areas of a window waiting to be repainted: areas that overlap or touch are joined into
// their bounding rectangle, areas apart stay apart (a speaker moving on the far side of the
// stage does not make the whole stage between them repaint).
#pragma once

#include <vector>

#include "ui/geometry.h"

namespace ui {

class RepaintAreas {
  public:
    // Empty areas are ignored.
    void Add(const Rect& area);
    bool Empty() const { return areas_.empty(); }
    const std::vector<Rect>& Areas() const { return areas_; }
    // The areas collected so far; the collection starts empty again.
    std::vector<Rect> Take();

  private:
    std::vector<Rect> areas_;
};

}  // namespace ui
