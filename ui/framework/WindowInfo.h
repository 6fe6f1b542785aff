#pragma once
// How a window behaves, authored in its layout's "windowInfo" object and kept on the
// window's root: drawing layer, open and close animations, the tap-outside area, the
// dimming mask, exclusivity group, and whether Escape may close it.
#include <nlohmann/json_fwd.hpp>

#include <glm/glm.hpp>

#include <string>

#include "engine/scene/Component.h"

// Selects the layer holder of UIRootTwoD the window is drawn in.
enum class WindowType { Normal = 0, Modal = 1, Tips = 2, System = 3 };

// Used for both opening and closing.
enum class OpenAnimType {
    None = 0,
    Position = 1,
    Scale = 2,
    Alpha = 3,
    ScaleAndAlpha = 4,
    Custom = 5
};

class WindowInfo : public engine::Component {
  public:
    WindowType windowType = WindowType::Normal;
    OpenAnimType openAnimType = OpenAnimType::None;
    OpenAnimType closeAnimType = OpenAnimType::None;
    float animTime = 0.3f;
    bool closeOnEmpty = false;
    bool mask = false;
    glm::vec3 defaultPos{0.0f};
    glm::vec3 openPos{0.0f};
    int group = 0;
    // Escape closes the topmost open window that is closable. Defaults to true for modal
    // windows (dialogs, panels over the game) and false for the rest (the main screen, the
    // top bar, toasts, the loading screen); the layout's "closable" key overrides it.
    bool closable = false;
    // The window hides everything below it with opaque content (the loading screen): while
    // it is open and fully shown, the layers below are not drawn.
    bool fullScreen = false;

    // Reads the layout's "windowInfo" object; missing keys keep their defaults, and a value
    // of the wrong kind is logged with `source` and skipped.
    void Read(const nlohmann::json& info, const std::string& source);
};
