#pragma once
// The one translation of SDL events into engine::Input. The window's event pump feeds every
// event it polls through Feed, and the script driver builds the events a mouse and a
// keyboard would send (MouseButton, MouseMotion, Key) and feeds them through the same Feed,
// so that a press the driver makes takes the path a player's press takes.
//
// Only SDL's headers and its static key-name tables are used: nothing here needs SDL's video
// or event subsystem, so the headless driver builds its events as plain SDL_Event values.
//
//   SDL_Event e;
//   while (SDL_PollEvent(&e))
//       if (SdlInput::Feed(e) == SdlInput::Request::ToggleFullscreen) ToggleFullscreen();
#include <SDL.h>

#include <glm/glm.hpp>

#include <optional>
#include <string>

namespace engine::platform {

class SdlInput {
  public:
    // What an event asks of the window beyond the input it carries.
    enum class Request { None, Quit, ToggleFullscreen };

    // Feeds one event into engine::Input: the left mouse button is the pointer (SDL turns a
    // touch screen's first finger into these mouse events too), motion moves it, the wheel
    // scrolls, keys go in by SDL's key names ("Escape", "F", "F11"), a size change sets the
    // screen size. F11 and Alt+Enter ask for fullscreen; a quit event asks to quit.
    static Request Feed(const SDL_Event& event);

    // The events SDL delivers for the left mouse button and the mouse moving, at a point in
    // window pixels (origin top-left; SDL's positions are whole pixels).
    static SDL_Event MouseButton(bool down, glm::vec2 windowPos);
    static SDL_Event MouseMotion(glm::vec2 windowPos, glm::vec2 previousPos);
    // The key SDL calls `name` going down or up (with `mod`, SDL's modifier bits); nothing
    // when SDL knows no key of that name.
    static std::optional<SDL_Event> Key(const std::string& name, bool down, Uint16 mod = KMOD_NONE);
};

}  // namespace engine::platform
