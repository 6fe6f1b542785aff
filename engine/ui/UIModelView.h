#pragma once
// Shows a 3D subtree inside this node's rectangle (product models in the new-product and
// card windows). The canvas emits a Kind::Model draw command at this node's place in the
// drawing order; the renderer draws the meshes below `model` (layer "UI") into the rect.
// The model node is usually a child without a RectTransform, which the UI walk skips.
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Node;

class UIModelView : public UIBehaviour {
  public:
    Node* model = nullptr;
};

}  // namespace engine
