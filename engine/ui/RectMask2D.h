#pragma once
// Clips everything below this node to its rectangle (axis-aligned on the canvas): the
// viewport of a scroll view. Masks nest by intersection; the pointer does not hit what the
// mask hides.
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectMask2D : public UIBehaviour {};

}  // namespace engine
