#pragma once
// The root of a UI tree. The canvas works in reference pixels: it is always 1920 high and
// as wide as the window's aspect makes it (1080 at 9:16), so layouts authored for
// 1080x1920 match the height and stretch sideways. Canvas pixels have the origin at the
// lower-left corner, +y up.
//
// UI world units: the canvas node is scaled so that its children's world positions are in
// "UI world" units: the whole canvas is 10 units tall (1 unit = 192 canvas pixels) and the
// origin is the canvas centre (with the canvas node at the world origin, its default).
// Windows and flying reward icons tween world positions in those units; WorldToCanvas and
// CanvasToWorld convert.
//
// Children draw back to front in hierarchy order (the four window layers are four children
// of the canvas, drawn in order); BuildDrawList produces what the renderer draws.
//
// World space (renderMode WorldSpace): the canvas is a flat panel in the 3D scene, worldSize
// canvas pixels large, centred on its node and lying in the node's local x-y plane (seen
// from the node's -z side, so a node facing the camera reads correctly). Each pixel is
// pixelWorldSize world units whatever the parents' scale. Its position, rotation and layer
// are the node's own: cameras whose culling mask holds that layer draw it, depth-tested
// against the scene. Pointers reach it through Camera::main()'s ray. The screen canvas's
// BuildDrawList also fills UIDrawList::world with one list per active world-space canvas.
#include <glm/glm.hpp>

#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Ray.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Canvas : public UIBehaviour {
  public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;
    static constexpr float kWorldHeight = 10;  // UI world units across the canvas height

    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

    Canvas();
    ~Canvas() override;

    // The canvas the game draws and hit-tests first: the first active screen-space one
    // made, else the first screen-space one made; nullptr when there is none.
    static Canvas* Main();
    static const std::vector<Canvas*>& All();
    // The nearest canvas on n or above it; nullptr when n is on none.
    static Canvas* Of(Node* n);

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    bool worldSpace() const { return renderMode == RenderMode::WorldSpace; }
    // World space: the canvas size in canvas pixels, the world size of one pixel, and the
    // resolution labels rasterise their glyphs at (glyph pixels per canvas pixel).
    glm::vec2 worldSize{600, 300};
    float pixelWorldSize = 0.01f;
    float worldTextScale = 1.0f;
    // Makes this a world-space canvas of the given pixel size and pixel world size.
    void SetWorldSpace(glm::vec2 sizePixels, float worldUnitsPerPixel);

    // Set while opaque content hides the whole canvas (a full-screen window); a screen-space
    // canvas passes it on to its draw list, and the renderer then skips the 3D scene.
    bool coversScene = false;
    // Higher sorts in front (drawn later, hit first) among several canvases.
    int sortOrder = 0;
    // Follow engine::Input's screen size (default), or a fixed one set with SetScreenSize.
    bool followInputScreen = true;
    void SetScreenSize(glm::vec2 pixels);
    glm::vec2 screenSize() const;
    glm::vec2 canvasSize() const;  // (1920 * aspect, 1920)
    float scaleFactor() const;     // screen pixels per canvas pixel
    static constexpr float worldUnitsPerPixel() { return kWorldHeight / kReferenceHeight; }

    // Sizes and scales the canvas for the current screen and lays out the whole tree.
    void UpdateLayout();
    // UpdateLayout, then the draw commands of every active node, back to front. A
    // screen-space canvas also rebuilds out.world from every active world-space canvas.
    void BuildDrawList(UIDrawList& out);
    // Rebuilds out.world (and out.worldCount) from the active world-space canvases.
    static void BuildWorldDrawLists(UIDrawList& out);

    // World space: canvas pixels (lower-left origin) to world units.
    glm::mat4 CanvasToWorldMatrix() const;
    // World space: where a ray crosses the canvas's plane, in canvas pixels, and how far
    // along the ray; false when it runs parallel, points away or misses the canvas's rect.
    bool IntersectRay(const Ray& ray, glm::vec2& canvasPoint, float& distance) const;

    // Conversions. Screen points have the origin at the top-left (as the platform reports
    // them); canvas points at the lower-left. World-space canvases convert through
    // Camera::main() (a screen point off the canvas gives a point outside its rect).
    glm::vec2 ScreenToCanvas(glm::vec2 screenTopLeft) const;
    glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const;
    glm::vec2 WorldToCanvas(const glm::vec3& world) const;
    glm::vec3 CanvasToWorld(glm::vec2 canvasPoint) const;
    // A node's local space (its rect's space) to canvas pixels.
    glm::mat4 NodeToCanvas(const Node& n) const;
    // The canvas-space bounding box of a node's rect.
    Rect CanvasRectOf(const Node& n) const;
    // The centre of a node's rect in screen pixels (top-left origin): where a tap lands.
    glm::vec2 ScreenPointOf(const Node& n) const;

  private:
    glm::vec2 screen_{540, 960};
};

}  // namespace engine
