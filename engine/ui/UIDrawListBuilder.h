#pragma once
// Walks a canvas tree back to front and appends its draw commands to a UIDrawList:
// graphics become textured triangles (consecutive ones with the same texture and clip share
// a command), UIModelView nodes become Kind::Model commands. Inactive nodes, nodes without
// a RectTransform and fully transparent subtrees are skipped; graphics outside the clip are
// culled. The list's storage is reused, so a steady screen builds without allocating.
#include "engine/render/DrawList.h"

namespace engine {

class Canvas;

class UIDrawListBuilder {
  public:
    static void Build(Canvas& canvas, UIDrawList& out);
};

}  // namespace engine
