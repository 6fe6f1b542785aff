#pragma once
// Draws a frame with OpenGL 3.3 core: every enabled camera by depth (gradient sky, meshes
// lit by the directional light and ambient, soft shadows, world-space UI panels,
// particles), then the UI draw list over it (with its 3D models), into a multisampled
// framebuffer that is resolved and shown. Meshes and images are uploaded once and again only when their version changes.
//
//   renderer->Render(&uiDrawList);   // after the frame's updates
//   window->Present();
//   renderer->Screenshot("shot.png");
#include <memory>
#include <string>

#include "engine/render/RenderFrame.h"
#include "engine/render/RenderStats.h"

namespace engine {
struct Image;
struct UIDrawList;
}  // namespace engine

namespace engine::platform {

class Window;

class Renderer {
public:
    // Needs the window's GL context current (it is after Window::Create). Destroy the
    // renderer before its window.
    static std::unique_ptr<Renderer> Create(Window& window, std::string& error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the live scene (the components that RenderRegistry lists) and the UI (may be
    // null) at the window's drawable size.
    void Render(const UIDrawList* ui);
    // PNG of the last frame drawn; false (and an error line in the log) when it fails.
    bool Screenshot(const std::string& path) const;
    // The last frame's pixels, top row first, alpha 255.
    bool ReadPixels(Image& out) const;

    const RenderStats& stats() const;
    int msaaSamples() const;  // 0 when not multisampling
    // Waits for the GPU at the end of each Render so submitMs covers all the GL work
    // (benchmarks); off by default, when the driver overlaps it with the next frame.
    void SetFinishEachFrame(bool finish);
    // The draw data of the last frame.
    const RenderFrame& frame() const;

private:
    Renderer();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::platform
