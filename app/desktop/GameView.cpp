#include "app/desktop/GameView.h"

#include "engine/ui/Canvas.h"
#include "ui/art/AppIconArt.h"
#include "ui/framework/UIRootTwoD.h"

namespace {
// The window's icon, in pixels: what a task bar or a window switcher shows at most.
constexpr int kIconSize = 64;
}  // namespace

std::unique_ptr<GameView> GameView::Create(const engine::platform::WindowOptions& options,
                                           std::string& error) {
    std::unique_ptr<GameView> v(new GameView());
    v->window_ = engine::platform::Window::Create(options, error);
    if (!v->window_) return nullptr;
    v->renderer_ = engine::platform::Renderer::Create(*v->window_, error);
    // Returning here destroys v, which also closes the window already made.
    if (!v->renderer_) return nullptr;
    return v;
}

GameView::~GameView() {
    // The renderer's GL objects go before the context that owns them.
    renderer_.reset();
    window_.reset();
}

void GameView::Draw() {
    // The icon is painted from the game's sprites, which the first frame has made.
    if (!iconShown_ && !window_->offscreen()) {
        iconShown_ = true;
        window_->SetIcon(AppIconArt::Paint(kIconSize));
    }
    ui_.Clear();
    if (UIRootTwoD* root = UIRootTwoD::Instance())
        if (engine::Canvas* canvas = root->canvas()) canvas->BuildDrawList(ui_);
    renderer_->Render(&ui_);
}

std::string GameView::Screenshot(const std::string& file) {
    // Draws afresh, so the picture shows the current state, not the last presented frame.
    Draw();
    return renderer_->Screenshot(file) ? std::string() : "could not write " + file;
}
