#pragma once
// An image on the UI: a sprite (or a plain colour when it has none) drawn simple, sliced
// (9-slice, for rounded panels that stretch) or filled (progress bars and radial timers).
// Named UIImage because engine::Image is the CPU pixel buffer the renderer uploads.
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class UIImage : public Graphic {
  public:
    enum class Type { Simple, Sliced, Filled };
    // Horizontal origin: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom,
    // 1 right, 2 top, 3 left.
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    const Sprite* sprite = nullptr;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.0f;  // 0..1
    bool fillClockwise = true;
    bool preserveAspect = false;           // simple and filled: fit the sprite inside the rect
    bool fillCenter = true;                // sliced: draw the middle cell
    float pixelsPerUnitMultiplier = 1.0f;  // sliced: borders are divided by it
    // Opaque over its middle (the rect less the sprite's 9-slice borders, or all of a
    // simple image's rect): the 3D scene under it need not be drawn there. Layouts set it on
    // the bars that cover the screen's edges.
    bool occludesScene = false;

    void SetSprite(const Sprite* s) { sprite = s; }
    // Resizes the rect to the sprite's pixel size (nothing without a sprite).
    void SetNativeSize();
    const Image* texture() const { return sprite ? sprite->texture : nullptr; }
    // What of `rect` it covers opaquely (width or height 0 when nothing).
    Rect OccludedRect(const Rect& rect) const;

  protected:
    void OnPopulateMesh(UIMesh& mesh, const Rect& rect, float pixelScale) override;
    bool MeshInputsChanged() override;

  private:
    void Simple(UIMesh& m, Rect r) const;
    void Sliced(UIMesh& m, const Rect& r) const;
    glm::vec4 SlicedBorders(const Rect& r) const;  // left, bottom, right, top in rect units
    void Filled(UIMesh& m, Rect r) const;
    Rect AspectFit(const Rect& r) const;
    glm::vec2 UvAt(const Rect& r, glm::vec2 p) const;

    struct Inputs {
        const Sprite* sprite = nullptr;
        uint64_t spriteVersion = 0;
        Type type = Type::Simple;
        FillMethod fillMethod = FillMethod::Horizontal;
        int fillOrigin = 0;
        float fillAmount = 1;
        bool fillClockwise = true, preserveAspect = false, fillCenter = true;
        float ppu = 1;
        bool operator==(const Inputs&) const = default;
    };
    Inputs last_;
};

}  // namespace engine
