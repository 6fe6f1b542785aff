#pragma once
// Sizes its node to the preferred size of its content (the layout group on the node, or
// its label) along the chosen axes: a list's content grows with its rows, a badge with its
// number.
#include "engine/ui/LayoutController.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class ContentSizeFitter : public UIBehaviour, public LayoutController {
  public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void ControlLayout(RectTransform& self) override;
    int layoutOrder() const override { return 0; }
};

}  // namespace engine
