/*
 * Holds the rules the layout groups share: which children take part, how large a child wants to
 * be, and how a top-left position becomes anchors and an offset. Measuring recurses through nested
 * groups, while placement writes only to the child it is given.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

void LayoutGroup::LayoutChildren(RectTransform& self, std::vector<RectTransform*>& out) {
    out.clear();
    for (const auto& c : self.node()->children()) {
        if (!c->activeSelf()) continue;
        RectTransform* r = c->rect();
        if (!r) continue;
        if (const LayoutElement* le = c->GetComponent<LayoutElement>();
            le && le->enabled() && le->ignoreLayout)
            continue;
        out.push_back(r);
    }
}

// The first source that answers wins, and each axis is decided separately: an element with only
// preferredWidth set still takes its height from a group or label.
float LayoutGroup::PreferredSizeOf(RectTransform& child, int axis, bool useCurrentSize) {
    Node* n = child.node();
    if (const LayoutElement* le = n->GetComponent<LayoutElement>(); le && le->enabled()) {
        const float v = axis == 0 ? le->preferredWidth : le->preferredHeight;
        if (v >= 0) return v;
    }
    if (LayoutGroup* g = n->GetComponent<LayoutGroup>(); g && g->enabled())
        return g->PreferredSize(child)[axis];
    if (Text* t = n->GetComponent<Text>(); t && t->enabled()) {
        if (axis == 0) return t->preferredWidth();
        // A wrapped label's height depends on its current width, so that width has to be settled
        // before its height is asked for.
        return t->wrap ? t->PreferredSize(child.size().x).y : t->PreferredSize(0).y;
    }
    return useCurrentSize ? child.size()[axis] : 0.0f;
}

void LayoutGroup::PlaceChild(RectTransform& child, float x, float y, float width, float height) {
    child.anchorMin = {0, 1};
    child.anchorMax = {0, 1};
    child.SetSizeDelta({width, height});
    // Anchored positions grow upwards, hence the minus sign. A 100 by 40 child with a centred
    // pivot placed at (10, 20) gets (60, -40).
    child.SetAnchoredPosition({x + child.pivot.x * width, -(y + (1 - child.pivot.y) * height)});
}

}  // namespace engine
