#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::ControlLayout(RectTransform& self) {
    // Width first: a wrapped label's height depends on it.
    if (horizontalFit == FitMode::PreferredSize)
        self.SetSizeWithCurrentAnchors(0, LayoutGroup::PreferredSizeOf(self, 0, false));
    if (verticalFit == FitMode::PreferredSize)
        self.SetSizeWithCurrentAnchors(1, LayoutGroup::PreferredSizeOf(self, 1, false));
}

}  // namespace engine
