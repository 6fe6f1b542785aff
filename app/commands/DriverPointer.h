#pragma once
// The pointer as the driver's commands move it: SDL mouse events queued for the frames to
// take in through the one translation of SDL events, exactly as the window's event pump
// feeds a player's mouse. Points are in window pixels (origin top-left) unless named
// otherwise.
#include <glm/glm.hpp>

class ScriptDriver;

class DriverPointer {
  public:
    // A press in one frame and its release in the next, on the same point.
    static void Tap(ScriptDriver& driver, glm::vec2 at);
    // The mouse moving to the point, pressed and released inside one frame: a click as a
    // real mouse often delivers one.
    static void Click(ScriptDriver& driver, glm::vec2 at);
    // A press at `from`, one move a frame for `steps` frames, a release at `to`.
    static void Drag(ScriptDriver& driver, glm::vec2 from, glm::vec2 to, int steps);

    // Reference pixels (1080 x 1920, origin top-left) to window pixels.
    static glm::vec2 FromReference(glm::vec2 reference);
    static bool OnScreen(glm::vec2 at);
};
