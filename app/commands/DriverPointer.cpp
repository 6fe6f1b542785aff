/*
 * Turns pointer gestures into queued SDL mouse events and runs the frames that take them in.
 * Events queued before one RunFrames call arrive together, so the place of each call decides which
 * frame sees a press, a move or a release.
 */
#include "app/commands/DriverPointer.h"

#include "app/ScriptDriver.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlInput.h"
#include "engine/ui/Canvas.h"

using engine::platform::SdlInput;

void DriverPointer::Tap(ScriptDriver& d, glm::vec2 at) {
    d.QueueEvent(SdlInput::MouseButton(true, at));
    d.RunFrames(1);
    d.QueueEvent(SdlInput::MouseButton(false, at));
    d.RunFrames(1);
}

void DriverPointer::Click(ScriptDriver& d, glm::vec2 at) {
    d.QueueEvent(SdlInput::MouseMotion(at, engine::Input::pointerTopLeft()));
    d.QueueEvent(SdlInput::MouseButton(true, at));
    d.QueueEvent(SdlInput::MouseButton(false, at));
    d.RunFrames(1);
}

void DriverPointer::Drag(ScriptDriver& d, glm::vec2 from, glm::vec2 to, int steps) {
    d.QueueEvent(SdlInput::MouseButton(true, from));
    d.RunFrames(1);
    glm::vec2 last = from;
    for (int i = 1; i <= steps; ++i) {
        // Computed from the start point, not summed, so the last step lands on the end: 0 to 100
        // in 4 steps gives 25, 50, 75, 100.
        const glm::vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
        d.QueueEvent(SdlInput::MouseMotion(p, last));
        d.RunFrames(1);
        last = p;
    }
    d.QueueEvent(SdlInput::MouseButton(false, to));
    d.RunFrames(1);
}

glm::vec2 DriverPointer::FromReference(glm::vec2 reference) {
    // Each axis has its own scale: in a 540 x 1920 window, (100, 100) becomes (50, 100).
    const glm::vec2 k(static_cast<float>(engine::Input::screenWidth()) / engine::Canvas::kReferenceWidth,
                      static_cast<float>(engine::Input::screenHeight()) / engine::Canvas::kReferenceHeight);
    return reference * k;
}

// The right and bottom edges count as on screen.
bool DriverPointer::OnScreen(glm::vec2 p) {
    return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(engine::Input::screenWidth()) &&
           p.y <= static_cast<float>(engine::Input::screenHeight());
}
