#pragma once
// The shared engine of the vertical and horizontal groups: children in a row or column
// with spacing, aligned inside the padding by childAlignment, optionally sized by the group
// (controlChildWidth / Height: a child gets its preferred size, or the full inner width /
// height across the stacking axis when childForceExpand is on).
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;
    bool controlChildWidth = false;
    bool controlChildHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void ControlLayout(RectTransform& self) override;
    glm::vec2 PreferredSize(RectTransform& self) override;

  protected:
    explicit HorizontalOrVerticalLayoutGroup(int axis) : axis_(axis) {}

  private:
    float ChildSize(RectTransform& child, int axis, float inner);
    int axis_;                     // 0 horizontal row, 1 vertical column
    std::vector<glm::vec2> dims_;  // scratch
};

}  // namespace engine
