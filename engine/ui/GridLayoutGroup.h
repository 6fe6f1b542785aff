#pragma once
// Places its children in a grid of equal cells, filling rows first (or columns first),
// starting at the top-left. The column count follows the width (Flexible) or is fixed.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Axis { Horizontal, Vertical };  // fill rows first / columns first
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    glm::vec2 cellSize{100, 100};
    glm::vec2 spacing{0, 0};
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void ControlLayout(RectTransform& self) override;
    glm::vec2 PreferredSize(RectTransform& self) override;
    // Columns and rows used for n children inside a rect of the given width / height.
    glm::ivec2 GridSize(size_t n, glm::vec2 rectSize) const;
};

}  // namespace engine
