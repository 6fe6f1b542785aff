#pragma once
// How the UI canvas sits on a target (the framebuffer, or the window for hit testing): the
// canvas is scaled uniformly to the largest size that fits and centred. When the UI kit
// gives the canvas the target's aspect (the usual case), it covers the target exactly;
// otherwise bars of 3D scene show on two sides (letterbox or pillarbox). The UI kit and
// the renderer use this same mapping, so taps land where things are drawn.
#include <glm/glm.hpp>

#include <algorithm>

namespace engine {

struct CanvasFit {
    float scale = 1.0f;      // target pixels per canvas pixel
    glm::vec2 offset{0.0f};  // target position of the canvas's lower-left corner

    // Both sizes in pixels with the origin at the lower-left.
    static CanvasFit Compute(const glm::vec2& canvasSize, const glm::vec2& targetSize) {
        CanvasFit f;
        if (canvasSize.x <= 0 || canvasSize.y <= 0) return f;
        f.scale = std::min(targetSize.x / canvasSize.x, targetSize.y / canvasSize.y);
        f.offset = (targetSize - canvasSize * f.scale) * 0.5f;
        return f;
    }
    glm::vec2 CanvasToTarget(const glm::vec2& p) const { return offset + p * scale; }
    glm::vec2 TargetToCanvas(const glm::vec2& p) const {
        return scale > 0 ? (p - offset) / scale : glm::vec2(0.0f);
    }
};

}  // namespace engine
