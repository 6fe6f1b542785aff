#pragma once
// Draws anti-aliased shapes into a rectangular region of an RGBA image: the tool behind the
// code-drawn icons and panels of the "UI" atlas. Coordinates are region pixels with the
// origin at the region's top-left corner and +y down (as image rows run); a pixel's centre
// is at (x + 0.5, y + 0.5). Colours are straight (not premultiplied) RGBA in 0..1, and
// every shape is blended over what is already there.
#include <glm/glm.hpp>

#include <functional>
#include <string_view>
#include <vector>

#include "engine/text/TextLayout.h"

namespace engine {

struct Image;

// A fill: one colour, or a linear or radial gradient between two colours.
struct Paint {
    enum class Kind { Solid, Linear, Radial };
    Kind kind = Kind::Solid;
    glm::vec4 c0{1}, c1{1};
    glm::vec2 p0{0}, p1{0};
    float radius = 1;

    Paint() = default;
    Paint(const glm::vec4& color) : c0(color), c1(color) {}  // NOLINT: a colour is a paint
    static Paint Solid(const glm::vec4& color) { return Paint(color); }
    // from/to: the points where the gradient is c0 and c1 (clamped beyond them).
    static Paint Linear(glm::vec2 from, const glm::vec4& c0, glm::vec2 to, const glm::vec4& c1);
    static Paint Radial(glm::vec2 centre, float radius, const glm::vec4& inner,
                        const glm::vec4& outer);
    glm::vec4 At(glm::vec2 p) const;
};

class Painter {
  public:
    Painter(Image& image, int x, int y, int width, int height);

    int width() const { return w_; }
    int height() const { return h_; }
    glm::vec2 size() const { return {static_cast<float>(w_), static_cast<float>(h_)}; }

    // "#RRGGBB" or "#RRGGBBAA" (the hash is optional); false and out unchanged when malformed.
    static bool ParseColor(std::string_view hex, glm::vec4& out);
    // Same, returning opaque magenta for a malformed text so a typo shows at once.
    static glm::vec4 Hex(std::string_view hex);

    void Clear(const glm::vec4& color = glm::vec4(0));

    void FillRect(glm::vec2 min, glm::vec2 max, const Paint& paint);
    void FillRoundRect(glm::vec2 min, glm::vec2 max, float radius, const Paint& paint);
    // A border of the given width drawn inside the rounded rectangle's edge.
    void StrokeRoundRect(glm::vec2 min, glm::vec2 max, float radius, float width,
                         const Paint& paint);
    // A rounded panel: soft drop shadow, fill and inner border in one call.
    void RoundPanel(glm::vec2 min, glm::vec2 max, float radius, const Paint& fill, float border,
                    const glm::vec4& borderColor, float shadowBlur = 0,
                    glm::vec2 shadowOffset = glm::vec2(0),
                    const glm::vec4& shadowColor = glm::vec4(0, 0, 0, 0.3f));
    // A blurred rounded rectangle (blur = half-width of the soft edge in pixels).
    void DropShadow(glm::vec2 min, glm::vec2 max, float radius, float blur, glm::vec2 offset,
                    const glm::vec4& color);

    void FillCircle(glm::vec2 centre, float radius, const Paint& paint);
    void FillEllipse(glm::vec2 centre, glm::vec2 radii, const Paint& paint);
    // A ring whose centre line has the given radius.
    void Ring(glm::vec2 centre, float radius, float width, const Paint& paint);
    // Part of a ring from startDeg over sweepDeg (0 = +x, clockwise on screen), round ends.
    void Arc(glm::vec2 centre, float radius, float width, float startDeg, float sweepDeg,
             const Paint& paint);

    void FillPolygon(const std::vector<glm::vec2>& points, const Paint& paint);
    void StrokePolyline(const std::vector<glm::vec2>& points, float width, const Paint& paint,
                        bool closed = false);
    void Line(glm::vec2 a, glm::vec2 b, float width, const Paint& paint);
    // A star with `points` tips; rotationDeg 0 puts a tip straight up.
    void FillStar(glm::vec2 centre, float outerRadius, float innerRadius, int points,
                  float rotationDeg, const Paint& paint);
    // A heart about `size` pixels wide, centred on centre.
    void FillHeart(glm::vec2 centre, float size, const Paint& paint);

    // Text laid out in the box [min, max] with the game's font.
    void DrawText(std::string_view text, glm::vec2 min, glm::vec2 max, float fontSize,
                  const Paint& paint, TextAnchor align = TextAnchor::MiddleCenter,
                  float outlineWidth = 0, const glm::vec4& outlineColor = glm::vec4(0, 0, 0, 1));

    // Gives fully transparent pixels the colour of their visible neighbours, so that texture
    // filtering at a sprite's edges never pulls in a dark rim. The atlas runs it after each
    // painter.
    void BleedEdges();

    // The pixel at region coordinates (tests, previews).
    glm::vec4 PixelAt(int x, int y) const;

    // Text was drawn: the picture depends on the system's fonts as well as on the code.
    bool drewText() const { return drewText_; }

  private:
    using Sdf = std::function<float(glm::vec2)>;
    void Shade(glm::vec2 min, glm::vec2 max, const Sdf& sdf, const Paint& paint);
    void Blend(int x, int y, const glm::vec4& c, float coverage);
    Image& img_;
    int x0_, y0_, w_, h_;
    bool drewText_ = false;
};

}  // namespace engine
