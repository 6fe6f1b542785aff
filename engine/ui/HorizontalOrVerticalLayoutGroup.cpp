/*
 * Stacks children along one axis and aligns them across the other, with a single code path for
 * rows and columns that indexes vectors by axis. Placement measures every child first, shares out
 * spare length if asked, then walks a running position and hands each rectangle to PlaceChild. The
 * size query repeats the measuring without the forced expand, so the wanted size reflects content
 * and not the space on offer. Both passes refill the inherited child list before using it.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

float HorizontalOrVerticalLayoutGroup::ChildSize(RectTransform& child, int axis, float inner) {
    const bool control = axis == 0 ? controlChildWidth : controlChildHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    // A size the group does not control is read back as it stands, so PlaceChild writes the same
    // value again.
    if (!control) return child.size()[axis];
    // Across the stacking axis a forced expand fills the inner size.
    if (expand && axis != axis_) return inner;
    return PreferredSizeOf(child, axis);
}

glm::vec2 HorizontalOrVerticalLayoutGroup::PreferredSize(RectTransform& self) {
    LayoutChildren(self, children_);
    const int along = axis_, across = 1 - axis_;
    float sum = 0, widest = 0;
    for (RectTransform* c : children_) {
        const bool controlAlong = along == 0 ? controlChildWidth : controlChildHeight;
        const bool controlAcross = across == 0 ? controlChildWidth : controlChildHeight;
        sum += controlAlong ? PreferredSizeOf(*c, along) : c->size()[along];
        widest = std::max(widest, controlAcross ? PreferredSizeOf(*c, across) : c->size()[across]);
    }
    // Gaps lie only between children. The guard also keeps the unsigned size() - 1 from wrapping
    // when there are none.
    if (children_.size() > 1) sum += spacing * static_cast<float>(children_.size() - 1);
    glm::vec2 out;
    out[along] = sum + (along == 0 ? padding.horizontal() : padding.vertical());
    out[across] = widest + (across == 0 ? padding.horizontal() : padding.vertical());
    return out;
}

void HorizontalOrVerticalLayoutGroup::ControlLayout(RectTransform& self) {
    LayoutChildren(self, children_);
    if (children_.empty()) return;
    const glm::vec2 size = self.size();
    const glm::vec2 inner{size.x - padding.horizontal(), size.y - padding.vertical()};
    const int along = axis_, across = 1 - axis_;
    const int col = static_cast<int>(childAlignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(childAlignment) / 3;  // 0 top, 1 middle, 2 bottom

    // Sizes first: the block's length decides where it starts.
    float total = 0;
    const size_t n = children_.size();
    std::vector<glm::vec2>& dims = dims_;
    dims.resize(n);
    for (size_t i = 0; i < n; ++i) {
        dims[i][along] = ChildSize(*children_[i], along, inner[along]);
        dims[i][across] = ChildSize(*children_[i], across, inner[across]);
        total += dims[i][along];
    }
    total += spacing * static_cast<float>(n - 1);
    const bool expandAlong = along == 0 ? childForceExpandWidth : childForceExpandHeight;
    const bool controlAlong = along == 0 ? controlChildWidth : controlChildHeight;
    // Spare length is split equally on top of each child's own size, and only when the group
    // controls that size. With inner 320 and three children of 80 at spacing 10, total is 260, so
    // each grows by 20 to 100. Children that already overflow are not shrunk.
    if (expandAlong && controlAlong && total < inner[along]) {
        const float extra = (inner[along] - total) / static_cast<float>(n);
        for (glm::vec2& d : dims) d[along] += extra;
        total = inner[along];
    }
    const int alignAlong = along == 0 ? col : row;
    const int alignAcross = across == 0 ? col : row;
    // The alignment index 0, 1 or 2 times one half gives 0, half or all of the leftover. A block
    // longer than the inner size makes the leftover negative, so centred content overflows both
    // ends equally.
    float pos = (inner[along] - total) * 0.5f * static_cast<float>(alignAlong);
    for (size_t i = 0; i < n; ++i) {
        const float off =
            (inner[across] - dims[i][across]) * 0.5f * static_cast<float>(alignAcross);
        glm::vec2 tl(0);
        tl[along] = pos;
        tl[across] = off;
        PlaceChild(*children_[i], padding.left + tl.x, padding.top + tl.y, dims[i].x, dims[i].y);
        pos += dims[i][along] + spacing;
    }
}

}  // namespace engine
