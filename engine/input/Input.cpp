/*
 * Folds incoming pointer events into one state per frame. Pointer applies an event at once if it
 * fits and queues it otherwise; BeginFrame clears the edges, then drains the queue by the same
 * test. New events must come after BeginFrame, which would wipe edges already set.
 */
#include "engine/input/Input.h"

namespace engine {

void Input::BeginFrame() {
    s.down = false;
    s.up = false;
    s.wheel = 0;
    s.keysDown.clear();
    s.movedHeld = false;
    // Stops at the first event that does not fit: of a waiting Down, Up, Down, two are taken and
    // the last stays.
    size_t taken = 0;
    while (taken < s.waiting.size() && Fits(s.waiting[taken])) Apply(s.waiting[taken++]);
    s.waiting.erase(s.waiting.begin(), s.waiting.begin() + static_cast<std::ptrdiff_t>(taken));
}

void Input::SetScreenSize(int width, int height) {
    s.width = width;
    s.height = height;
}

bool Input::Fits(const InputState::PointerEvent& e) {
    if (s.up) return false;
    switch (e.edge) {
        case InputState::PointerEdge::Down:
            return !s.down;
        case InputState::PointerEdge::Move:
            return !s.down;
        case InputState::PointerEdge::Up:
            return !s.movedHeld;
    }
    return false;
}

void Input::Apply(const InputState::PointerEvent& e) {
    s.pos = e.pos;
    switch (e.edge) {
        case InputState::PointerEdge::Down:
            s.down = true;
            s.held = true;
            break;
        case InputState::PointerEdge::Move:
            if (s.held) s.movedHeld = true;
            break;
        case InputState::PointerEdge::Up:
            s.up = true;
            s.held = false;
            break;
    }
}

void Input::Pointer(InputState::PointerEdge edge, const glm::vec2& p) {
    const InputState::PointerEvent e{edge, p};
    // An event that fits must still queue behind waiting ones: after Down and a waiting Move, an
    // Up would fit but overtake the Move.
    if (s.waiting.empty() && Fits(e))
        Apply(e);
    else
        s.waiting.push_back(e);
}

void Input::PointerDown(const glm::vec2& p) { Pointer(InputState::PointerEdge::Down, p); }

void Input::PointerMove(const glm::vec2& p) { Pointer(InputState::PointerEdge::Move, p); }

void Input::PointerUp(const glm::vec2& p) { Pointer(InputState::PointerEdge::Up, p); }

void Input::Wheel(float delta) { s.wheel += delta; }

void Input::KeyDown(const std::string& name) {
    // Repeated key-downs while the key is held give no new edge.
    if (!s.keysHeld.count(name)) s.keysDown.insert(name);
    s.keysHeld.insert(name);
}

void Input::KeyUp(const std::string& name) { s.keysHeld.erase(name); }

}  // namespace engine
