#pragma once
// Input state for one frame: one pointer (the mouse is the first touch; multi-touch is off),
// the mouse wheel and keys. The platform layer (or the script driver) feeds events in before
// the frame; the game reads the state during the frame.
//
// A frame shows one step of the pointer's story that every reader can follow from the
// frame's state alone: moves, then at most a press and, right after it, its release (a
// click that arrived inside one frame). What does not fit waits for the next frames, in
// order: anything after the frame's release (the second click of a fast double click on a
// slow frame, a press that follows the release of a held one), a move after the frame's
// press (the press keeps its own position), and a release after the held pointer moved (the
// move is seen held first). No press, position or release is lost or taken out of order.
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
    bool movedHeld = false;             // moved this frame while held
    std::vector<PointerEvent> waiting;  // did not fit this frame
    float wheel = 0;
    std::unordered_set<std::string> keysDown, keysHeld;
    int width = 540, height = 960;
};

class Input {
public:
    // --- fed by the platform / driver -------------------------------------------------
    // Clears the per-frame edges (down / up / wheel / keys), then takes the pointer events
    // that waited, as many as fit this frame.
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
    static bool Fits(const InputState::PointerEvent& e);
    static void Apply(const InputState::PointerEvent& e);
    static void Pointer(InputState::PointerEdge edge, const glm::vec2& pos);
    static inline InputState s;
};

}  // namespace engine
