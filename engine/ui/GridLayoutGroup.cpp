/*
 * Arranges a node's children in equal cells, in three steps: collect the eligible children into
 * the shared scratch list, derive the column and row counts, then place each child from its index.
 * GridSize supplies the counts to both the size query and the placement, so the two agree for the
 * same rect. The scratch list is refilled at the start of each of those passes and means nothing
 * between them.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

// For n > 0 both counts are at least 1, which the modulo and division in ControlLayout depend on.
glm::ivec2 GridLayoutGroup::GridSize(size_t n, glm::vec2 rectSize) const {
    if (n == 0) return {0, 0};
    const int count = static_cast<int>(n);
    int cols = 1, rows = 1;
    switch (constraint) {
        case Constraint::FixedColumnCount:
            cols = std::max(1, constraintCount);
            // Integer division rounded up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
            rows = (count + cols - 1) / cols;
            break;
        case Constraint::FixedRowCount:
            rows = std::max(1, constraintCount);
            cols = (count + rows - 1) / rows;
            break;
        case Constraint::Flexible: {
            if (startAxis == Axis::Horizontal) {
                const float inner = rectSize.x - padding.horizontal();
                // k cells need k * cell + (k - 1) * gap, so adding one gap to the inner width
                // makes the division exact. With inner 320, cell 100 and gap 10, 330 / 110 gives 3
                // columns; the 0.001 keeps rounding error from turning that into 2.
                cols = std::max(1, static_cast<int>(std::floor((inner + spacing.x + 0.001f) /
                                                               (cellSize.x + spacing.x))));
                rows = (count + cols - 1) / cols;
            } else {
                const float inner = rectSize.y - padding.vertical();
                rows = std::max(1, static_cast<int>(std::floor((inner + spacing.y + 0.001f) /
                                                               (cellSize.y + spacing.y))));
                cols = (count + rows - 1) / rows;
            }
            break;
        }
    }
    // Capped to the cells in use, so 2 children in a 5-column grid are aligned as a block 2 cells
    // wide.
    return {std::min(cols, count), std::min(rows, count)};
}

glm::vec2 GridLayoutGroup::PreferredSize(RectTransform& self) {
    LayoutChildren(self, children_);
    const glm::ivec2 g = GridSize(children_.size(), self.size());
    const auto span = [](int k, float cell, float gap) {
        return k > 0 ? k * cell + (k - 1) * gap : 0.0f;
    };
    return {span(g.x, cellSize.x, spacing.x) + padding.horizontal(),
            span(g.y, cellSize.y, spacing.y) + padding.vertical()};
}

void GridLayoutGroup::ControlLayout(RectTransform& self) {
    LayoutChildren(self, children_);
    if (children_.empty()) return;
    const glm::vec2 size = self.size();
    const glm::ivec2 g = GridSize(children_.size(), size);
    const glm::vec2 block{g.x * cellSize.x + (g.x - 1) * spacing.x,
                          g.y * cellSize.y + (g.y - 1) * spacing.y};
    const glm::vec2 inner{size.x - padding.horizontal(), size.y - padding.vertical()};
    const int col = static_cast<int>(childAlignment) % 3;
    const int row = static_cast<int>(childAlignment) / 3;
    const float x0 = padding.left + (inner.x - block.x) * 0.5f * col;
    const float y0 = padding.top + (inner.y - block.y) * 0.5f * row;
    for (size_t i = 0; i < children_.size(); ++i) {
        const int k = static_cast<int>(i);
        const int cx = startAxis == Axis::Horizontal ? k % g.x : k / g.y;
        const int cy = startAxis == Axis::Horizontal ? k / g.x : k % g.y;
        PlaceChild(*children_[i], x0 + cx * (cellSize.x + spacing.x),
                   y0 + cy * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
    }
}

}  // namespace engine
