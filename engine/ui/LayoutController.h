#pragma once
// A component that takes part in the layout pass of its node: the pass lays out a node's
// rectangle from its parent, then runs its controllers (size fitters first, then layout
// groups that place the children), then goes on to the children.
namespace engine {

class RectTransform;

class LayoutController {
  public:
    virtual ~LayoutController() = default;
    virtual void ControlLayout(RectTransform& self) = 0;
    // Lower runs first: 0 for size fitters, 1 for groups.
    virtual int layoutOrder() const { return 1; }
};

}  // namespace engine
