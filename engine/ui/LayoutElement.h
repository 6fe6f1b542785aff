#pragma once
// Overrides the size a layout group gives its node (values < 0 are unset), or takes the
// node out of its parent's layout altogether.
#include "engine/ui/UIBehaviour.h"

namespace engine {

class LayoutElement : public UIBehaviour {
  public:
    bool ignoreLayout = false;
    float preferredWidth = -1;
    float preferredHeight = -1;
};

}  // namespace engine
