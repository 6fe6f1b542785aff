#pragma once
// What the player sees: the SDL window (or an offscreen one for --render runs) with its GL
// renderer, drawing the 3D scene and the 2D root's windows each frame.
//
//   auto view = GameView::Create(options, error);
//   while (view->window().PumpEvents()) { app.Frame(dt); view->Draw(); view->window().Present(); }
#include <memory>
#include <string>

#include "engine/platform/Renderer.h"
#include "engine/platform/Window.h"
#include "engine/render/DrawList.h"

class GameView {
  public:
    // nullptr with the reason in `error` when no window or GL context can be had.
    static std::unique_ptr<GameView> Create(const engine::platform::WindowOptions& options,
                                            std::string& error);
    ~GameView();

    // Builds the UI draw list of the current frame and renders the scene under it. The first
    // draw in a real window gives it the game's icon.
    void Draw();
    // Draws the current frame and writes it as a PNG; "" on success, else what went wrong.
    std::string Screenshot(const std::string& file);

    engine::platform::Window& window() { return *window_; }
    engine::platform::Renderer& renderer() { return *renderer_; }
    const engine::UIDrawList& uiDrawList() const { return ui_; }

  private:
    GameView() = default;
    std::unique_ptr<engine::platform::Window> window_;
    std::unique_ptr<engine::platform::Renderer> renderer_;
    engine::UIDrawList ui_;
    bool iconShown_ = false;
};
