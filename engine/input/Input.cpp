/*
 * Folds platform events into one shared state. BeginFrame must run before a frame's events are
 * fed, or it would wipe their edges; held state lasts until release.
 */
#include "engine/input/Input.h"

namespace engine {

void Input::BeginFrame() {
    s.down = false;
    s.up = false;
    s.wheel = 0;
    s.keysDown.clear();
}

void Input::SetScreenSize(int width, int height) {
    s.width = width;
    s.height = height;
}

void Input::PointerDown(const glm::vec2& p) {
    s.pos = p;
    s.down = true;
    s.held = true;
}

void Input::PointerMove(const glm::vec2& p) { s.pos = p; }

void Input::PointerUp(const glm::vec2& p) {
    s.pos = p;
    s.up = true;
    s.held = false;
}

void Input::Wheel(float delta) { s.wheel += delta; }

void Input::KeyDown(const std::string& name) {
    // Key repeat while held adds no new press, so keysDown reports only the first.
    if (!s.keysHeld.count(name)) s.keysDown.insert(name);
    s.keysHeld.insert(name);
}

void Input::KeyUp(const std::string& name) { s.keysHeld.erase(name); }

}  // namespace engine
