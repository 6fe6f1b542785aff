#include "engine/ui/Graphic.h"

namespace engine {

const UIMesh& Graphic::mesh(const Rect& rect, float pixelScale) {
    const bool rectChanged = rect.x != lastRect_.x || rect.y != lastRect_.y ||
                             rect.width != lastRect_.width || rect.height != lastRect_.height;
    // MeshInputsChanged also refreshes the subclass's copy of its inputs, so call it always.
    const bool inputs = MeshInputsChanged();
    if (dirty_ || rectChanged || inputs || pixelScale != lastScale_) {
        mesh_.Clear();
        OnPopulateMesh(mesh_, rect, pixelScale);
        lastRect_ = rect;
        lastScale_ = pixelScale;
        dirty_ = false;
    }
    return mesh_;
}

glm::vec4 Graphic::SourceColor(int) const {
    return color;
}

}  // namespace engine
