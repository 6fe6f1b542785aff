#pragma once
// Base of the layout groups: padding, spacing and child alignment, and the preferred size
// rules every group and size fitter uses. A group places its active children (those
// without LayoutElement::ignoreLayout) by giving them top-left anchors, a position and, when
// it controls their size, a size.
#include <glm/glm.hpp>

#include <vector>

#include "engine/text/TextLayout.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public UIBehaviour, public LayoutController {
  public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The size this group wants for its content (padding included).
    virtual glm::vec2 PreferredSize(RectTransform& self) = 0;

    // The size a child asks for along axis (0 x, 1 y): its LayoutElement, else the
    // preferred size of its own layout group or label, else its current size.
    static float PreferredSizeOf(RectTransform& child, int axis, bool useCurrentSize = true);
    // The children a group arranges, in sibling order.
    static void LayoutChildren(RectTransform& self, std::vector<RectTransform*>& out);
    // Places a child's rectangle with its top-left corner at (x, y) below the parent's
    // top-left corner (y grows downwards), with the given size.
    static void PlaceChild(RectTransform& child, float x, float y, float width, float height);

  protected:
    std::vector<RectTransform*> children_;  // scratch, reused every pass
};

}  // namespace engine
