// The one translation of SDL events into the game's input: what each event becomes, the
// clicks a frame cannot show at once, the keys the driver names, and a click that arrives
// inside one frame reaching the button (and staying the UI's).
#include <SDL.h>

#include <vector>

#include "engine/platform/SdlInput.h"
#include "ui_fixture.h"

using engine::Input;
using engine::platform::SdlInput;

namespace {

SDL_Event Window(Uint8 what, int w = 0, int h = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = w;
    e.window.data2 = h;
    return e;
}

SDL_Event Button(Uint8 button, bool down, int x, int y) {
    SDL_Event e = SdlInput::MouseButton(down, {static_cast<float>(x), static_cast<float>(y)});
    e.button.button = button;
    return e;
}

SDL_Event Wheel(float y, bool flipped) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = y;
    e.wheel.y = static_cast<Sint32>(y);
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return e;
}

// A key event as SDL's keyboard sends it: key code and scan code from the default keymap.
SDL_Event RealKey(SDL_Keycode sym, SDL_Scancode code, bool down, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event DriverKey(const char* name, bool down, Uint16 mod = KMOD_NONE) {
    return SdlInput::Key(name, down, mod).value();
}

class SdlInputTest : public uitest::UITest {
  protected:
    // A frame as the window's pump starts one: a new input frame, the events, the UI.
    std::vector<SdlInput::Request> Frame(const std::vector<SDL_Event>& events) {
        Input::BeginFrame();
        std::vector<SdlInput::Request> requests;
        for (const SDL_Event& e : events) requests.push_back(SdlInput::Feed(e));
        engine::EventSystem::Get().Process();
        return requests;
    }
};

TEST_F(SdlInputTest, EachEventBecomesWhatThePlayerDid) {
    using R = SdlInput::Request;
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        bool down, held, up;
        glm::vec2 pos;
        float wheel;
        const char* keyDown;  // a key pressed this frame, or nullptr
        R request;            // of the last event
    } cases[] = {
        {"left press", {Button(SDL_BUTTON_LEFT, true, 30, 40)}, true, true, false, {30, 40}, 0, nullptr, R::None},
        {"left click inside one frame",
         {SdlInput::MouseMotion({30, 40}, {0, 0}), Button(SDL_BUTTON_LEFT, true, 30, 40),
          Button(SDL_BUTTON_LEFT, false, 31, 41)},
         true, false, true, {31, 41}, 0, nullptr, R::None},
        {"right and middle buttons are not the finger",
         {Button(SDL_BUTTON_RIGHT, true, 30, 40), Button(SDL_BUTTON_MIDDLE, true, 30, 40)},
         false, false, false, {0, 0}, 0, nullptr, R::None},
        {"motion moves the pointer", {SdlInput::MouseMotion({300, 500}, {0, 0})}, false, false, false, {300, 500},
         0, nullptr, R::None},
        {"wheel", {Wheel(1.5f, false), Wheel(0.5f, false)}, false, false, false, {0, 0}, 2.0f, nullptr, R::None},
        {"flipped wheel", {Wheel(1.0f, true)}, false, false, false, {0, 0}, -1.0f, nullptr, R::None},
        {"key", {RealKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, true)}, false, false, false, {0, 0}, 0, "Escape", R::None},
        {"letters by their capital", {RealKey(SDLK_f, SDL_SCANCODE_F, true)}, false, false, false, {0, 0}, 0, "F",
         R::None},
        {"held key repeating is no new press", {RealKey(SDLK_f, SDL_SCANCODE_F, true, KMOD_NONE, true)}, false,
         false, false, {0, 0}, 0, nullptr, R::None},
        {"F11", {RealKey(SDLK_F11, SDL_SCANCODE_F11, true)}, false, false, false, {0, 0}, 0, "F11",
         R::ToggleFullscreen},
        {"Alt+Enter", {RealKey(SDLK_RETURN, SDL_SCANCODE_RETURN, true, KMOD_LALT)}, false, false, false, {0, 0}, 0,
         "Return", R::ToggleFullscreen},
        {"Alt+keypad Enter", {RealKey(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, true, KMOD_RALT)}, false, false, false,
         {0, 0}, 0, "Keypad Enter", R::ToggleFullscreen},
        {"Enter alone", {RealKey(SDLK_RETURN, SDL_SCANCODE_RETURN, true)}, false, false, false, {0, 0}, 0, "Return",
         R::None},
        {"F11 released asks nothing", {RealKey(SDLK_F11, SDL_SCANCODE_F11, false)}, false, false, false, {0, 0}, 0,
         nullptr, R::None},
        {"quit", {[] { SDL_Event e{}; e.type = SDL_QUIT; return e; }()}, false, false, false, {0, 0}, 0, nullptr,
         R::Quit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Input::Reset();
        const std::vector<SdlInput::Request> requests = Frame(c.events);
        EXPECT_EQ(Input::GetMouseButtonDown(), c.down);
        EXPECT_EQ(Input::GetMouseButton(), c.held);
        EXPECT_EQ(Input::GetMouseButtonUp(), c.up);
        EXPECT_EQ(Input::pointerTopLeft(), c.pos);
        EXPECT_FLOAT_EQ(Input::wheelDelta(), c.wheel);
        for (const char* key : {"Escape", "F", "F11", "Return", "Keypad Enter"})
            EXPECT_EQ(Input::GetKeyDown(key), c.keyDown && std::string(c.keyDown) == key) << key;
        EXPECT_EQ(requests.back(), c.request);
    }

    // The window's size is the screen the pointer's pixels are measured on.
    Frame({Window(SDL_WINDOWEVENT_SIZE_CHANGED, 1366, 768)});
    EXPECT_EQ(Input::screenWidth(), 1366);
    EXPECT_EQ(Input::screenHeight(), 768);
    Frame({Window(SDL_WINDOWEVENT_MOVED, 10, 20)});
    EXPECT_EQ(Input::screenWidth(), 1366);
}

TEST_F(SdlInputTest, ClicksThatAFrameCannotShowAtOnceWaitForTheNextFrames) {
    int clicks = 0;
    engine::Button* b = MakeButton("B", 100, 100, 300, 300);
    b->onClick.AddListener([&] { ++clicks; });
    const glm::vec2 on = Screen(200, 200);
    const SDL_Event down = SdlInput::MouseButton(true, on), up = SdlInput::MouseButton(false, on);

    // A double click on a slow frame: two clicks, one a frame, none lost.
    Frame({down, up, down, up});
    EXPECT_EQ(clicks, 1);
    Frame({});
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(Input::GetMouseButton());
    Frame({});
    EXPECT_EQ(clicks, 2);

    // A press held over frames, released and pressed again before the next one: the
    // release clicks, the new press waits for its own frame and stays held.
    Frame({down});
    Frame({up, down});
    EXPECT_EQ(clicks, 3);
    EXPECT_TRUE(Input::GetMouseButtonUp());
    EXPECT_FALSE(Input::GetMouseButtonDown());
    Frame({});
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_TRUE(Input::GetMouseButton());
    EXPECT_EQ(clicks, 3);
    Frame({up});
    EXPECT_EQ(clicks, 4);

    // Moves after a release wait too: the release lands where it happened.
    Frame({down});
    Frame({up, SdlInput::MouseMotion(Screen(900, 900), on)});
    EXPECT_EQ(Input::pointerTopLeft(), glm::round(on));
    EXPECT_EQ(clicks, 5);
    Frame({});
    EXPECT_EQ(Input::pointerTopLeft(), glm::round(Screen(900, 900)));
}

TEST_F(SdlInputTest, AFlickInsideOneFrameIsSeenPressedMovedAndReleasedInTurn) {
    // Press, two moves and the release before one slow frame: each frame's state alone
    // tells the press where it began, the held pointer where it went, then the release.
    const glm::vec2 a = glm::round(Screen(200, 1500)), b = glm::round(Screen(200, 1200)),
                    c = glm::round(Screen(200, 900));
    Frame({SdlInput::MouseMotion(a, {0, 0}), SdlInput::MouseButton(true, a), SdlInput::MouseMotion(b, a),
           SdlInput::MouseMotion(c, b), SdlInput::MouseButton(false, c)});
    struct Seen {
        bool down, held, up;
        glm::vec2 pos;
    };
    const Seen frames[] = {{true, true, false, a}, {false, true, false, c}, {false, false, true, c}};
    for (size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        if (i > 0) Frame({});
        EXPECT_EQ(Input::GetMouseButtonDown(), frames[i].down);
        EXPECT_EQ(Input::GetMouseButton(), frames[i].held);
        EXPECT_EQ(Input::GetMouseButtonUp(), frames[i].up);
        EXPECT_EQ(Input::pointerTopLeft(), frames[i].pos);
    }
    // A click, a move before it and none between its press and release, stays in one frame.
    Frame({SdlInput::MouseMotion(b, c), SdlInput::MouseButton(true, b), SdlInput::MouseButton(false, b)});
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_TRUE(Input::GetMouseButtonUp());
}

TEST_F(SdlInputTest, AClickInsideOneFrameClicksAndStaysTheUIsWhenTheButtonHidesItself) {
    int clicks = 0;
    engine::Button* b = MakeButton("Balloon", 100, 100, 300, 300);
    b->onClick.AddListener([&] {
        ++clicks;
        b->node()->SetActive(false);  // as the flying reward does when it is tapped
    });
    const glm::vec2 on = Screen(200, 200);
    Frame({SdlInput::MouseButton(true, on), SdlInput::MouseButton(false, on)});
    EXPECT_EQ(clicks, 1);
    // The scene behind asks after the UI has handled the frame: the press was the button's.
    EXPECT_EQ(engine::EventSystem::Get().ClickTargetAt(on), nullptr);
    EXPECT_TRUE(engine::EventSystem::Get().PressBeganOnControl());
    Frame({});
    EXPECT_FALSE(engine::EventSystem::Get().PressBeganOnControl());
    // A click where no control is belongs to the scene.
    Frame({SdlInput::MouseButton(true, on), SdlInput::MouseButton(false, on)});
    EXPECT_FALSE(engine::EventSystem::Get().PressBeganOnControl());
    EXPECT_EQ(clicks, 1);
}

TEST_F(SdlInputTest, TheDriversKeysAreNamedAsTheKeyboardNamesThem) {
    struct Case {
        const char* name;
        SDL_Keycode sym;  // what the keyboard sends for it
        SDL_Scancode code;
    } cases[] = {
        {"Escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE}, {"escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE},
        {"F", SDLK_f, SDL_SCANCODE_F},                {"f", SDLK_f, SDL_SCANCODE_F},
        {"F11", SDLK_F11, SDL_SCANCODE_F11},          {"Return", SDLK_RETURN, SDL_SCANCODE_RETURN},
        {"Space", SDLK_SPACE, SDL_SCANCODE_SPACE},    {"Left", SDLK_LEFT, SDL_SCANCODE_LEFT},
        {"1", SDLK_1, SDL_SCANCODE_1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = SDL_GetKeyName(c.sym);
        Input::Reset();
        Frame({DriverKey(c.name, true)});
        EXPECT_TRUE(Input::GetKeyDown(name));
        EXPECT_TRUE(Input::GetKey(name));
        Frame({DriverKey(c.name, false)});
        EXPECT_FALSE(Input::GetKey(name));
        Input::Reset();
        Frame({RealKey(c.sym, c.code, true)});
        EXPECT_TRUE(Input::GetKeyDown(name)) << "the keyboard's own event gives the same name";
    }
    EXPECT_EQ(Frame({DriverKey("F11", true)}).back(), SdlInput::Request::ToggleFullscreen);
    EXPECT_EQ(Frame({DriverKey("Return", true, KMOD_LALT)}).back(), SdlInput::Request::ToggleFullscreen);
    EXPECT_EQ(Frame({DriverKey("Return", true)}).back(), SdlInput::Request::None);
    EXPECT_FALSE(SdlInput::Key("NoSuchKey", true).has_value());
    EXPECT_FALSE(SdlInput::Key("", true).has_value());
}

}  // namespace
