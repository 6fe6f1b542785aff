#pragma once
// Input state for one frame: one pointer (the mouse is the first touch; multi-touch is off),
// the mouse wheel and keys. The platform layer (or the script driver) feeds events in before
// the frame; the game reads the state during the frame.
//
// A frame shows at most one press and one release of the pointer, the press first: a click
// whose press and release arrive before the same frame is a press and a release in that
// frame. Pointer events that arrive after this frame's release (the second click of a quick
// double click on a slow frame, or a press that follows the release of a held one) wait for
// the next frames, one release at a time, so that no press is lost or taken out of order.
#include <glm/glm.hpp>

#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

struct InputState {
    enum class PointerEdge { Down, Move, Up };
    struct PointerEvent {
        PointerEdge edge;
        glm::vec2 pos;
    };
    glm::vec2 pos{0, 0};
    bool down = false, held = false, up = false;
    std::vector<PointerEvent> waiting;  // arrived after this frame's release
    float wheel = 0;
    std::unordered_set<std::string> keysDown, keysHeld;
    int width = 540, height = 960;
};

class Input {
public:
    // --- fed by the platform / driver -------------------------------------------------
    // Clears the per-frame edges (down / up / wheel / keys), then takes the pointer events
    // that waited, up to and including the next release.
    static void BeginFrame();
    static void SetScreenSize(int width, int height);  // window pixels
    static void PointerDown(const glm::vec2& screenPos);  // screen pixels, origin top-left
    static void PointerMove(const glm::vec2& screenPos);
    static void PointerUp(const glm::vec2& screenPos);
    static void Wheel(float delta);  // + = away from the user
    static void KeyDown(const std::string& name);
    static void KeyUp(const std::string& name);

    // --- read by the game -------------------------------------------------------------
    static bool GetMouseButtonDown() { return s.down; }  // pressed this frame
    static bool GetMouseButton() { return s.held; }      // held (includes the down frame)
    static bool GetMouseButtonUp() { return s.up; }      // released this frame
    // Pointer in screen pixels, origin bottom-left (+y up), as the classic engines report it.
    static glm::vec2 mousePosition() { return {s.pos.x, static_cast<float>(s.height) - s.pos.y}; }
    // Pointer in screen pixels, origin top-left.
    static glm::vec2 pointerTopLeft() { return s.pos; }
    static float wheelDelta() { return s.wheel; }
    static bool GetKeyDown(const std::string& name) { return s.keysDown.count(name) > 0; }
    static bool GetKey(const std::string& name) { return s.keysHeld.count(name) > 0; }
    static int screenWidth() { return s.width; }
    static int screenHeight() { return s.height; }
    static float aspect() { return s.height > 0 ? static_cast<float>(s.width) / s.height : 0.5625f; }

    static void Reset() { s = InputState(); }

private:
    static void Apply(const InputState::PointerEvent& e);
    static void Pointer(InputState::PointerEdge edge, const glm::vec2& pos);
    static inline InputState s;
};

}  // namespace engine
