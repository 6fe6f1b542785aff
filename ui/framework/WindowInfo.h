#pragma once
// How a window behaves, authored in its layout's "windowInfo" object and kept on the
// window's root: drawing layer, open and close animations, the tap-outside area, the
// dimming mask, exclusivity group, and the close control Escape presses.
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
    // The close control Escape presses, as a child path below the window root
    // ("Root/BG/btnClose"): Escape does exactly what a tap on it does, and only while it can
    // be tapped. Empty for windows the player cannot close (the main screen, the loading
    // screen, the floor cards); Escape leaves those alone.
    std::string escape;
    // The window hides everything below it with opaque content (the loading screen): while
    // it is open and fully shown, the layers below are not drawn.
    bool fullScreen = false;

    // A value of the layout's "windowInfo" had the wrong type or lay out of range: the
    // window framework does not make the window.
    bool damaged = false;

    // Reads the layout's "windowInfo" object; missing keys keep their defaults, and a value
    // of the wrong kind is logged with `source` and marks the record damaged.
    void Read(const nlohmann::json& info, const std::string& source);
};
