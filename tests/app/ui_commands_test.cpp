// The driver's UI commands on a small window: taps through the real input path and the
// reasons a tap is refused, keys, drags, and the checks and dumps of labels and windows.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "app/GameApp.h"
#include "app/ScriptDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "ui/WindowFixture.h"
#include "ui/framework/BaseWindowWrapper.h"

namespace {

// The window under test. Its two handlers count presses, so a test can tell a tap that reached a
// button from one that was merely reported as done.
class DriverWin : public BaseWindowWrapper<DriverWin> {
  public:
    int okClicks = 0;
    int coveredClicks = 0;

  protected:
    // Must run before InitMsg, which dereferences both pointers. The paths have to match the
    // layout given in SetUp.
    void InitCtrl() override {
        ok_ = Ctrl<engine::Button>("Root/BG/btnOK");
        covered_ = Ctrl<engine::Button>("Root/BG/btnCovered");
    }
    void InitMsg() override {
        ok_->onClick.AddListener(this, &DriverWin::OnOK);
        covered_->onClick.AddListener(this, &DriverWin::OnCovered);
    }
    // Mirrors InitMsg pair by pair; a listener added there needs its removal here.
    void ClearMsg() override {
        ok_->onClick.RemoveListener(this, &DriverWin::OnOK);
        covered_->onClick.RemoveListener(this, &DriverWin::OnCovered);
    }

  private:
    // Counts first and writes afterwards, so the first press shows "clicked 1". Scripts read the
    // press back through this label with expect-text.
    void OnOK() {
        ++okClicks;
        if (engine::Text* t = node()->Find("Root/BG/Label")->GetComponent<engine::Text>())
            t->text = "clicked " + std::to_string(okClicks);
    }
    void OnCovered() { ++coveredClicks; }
    engine::Button* ok_ = nullptr;
    engine::Button* covered_ = nullptr;
};

// Counts the drag events that reach it.
class DragPad : public engine::UIBehaviour,
                public engine::IBeginDragHandler,
                public engine::IDragHandler,
                public engine::IEndDragHandler {
  public:
    int begins = 0, drags = 0, ends = 0;
    // Sum of the per-event deltas, so it ends near the distance between the first and last pointer
    // positions however many events the drag was split into.
    glm::vec2 travelled{0};
    void OnBeginDrag(engine::PointerEventData&) override { ++begins; }
    void OnDrag(engine::PointerEventData& e) override {
        ++drags;
        travelled += e.delta;
    }
    void OnEndDrag(engine::PointerEventData&) override { ++ends; }
};

class UICommandsTest : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // Cover follows btnCovered among the children and shares its centre, and at 400 x 200 it
        // overlaps the 300 x 150 button on each side, so it takes the press. The escape entry
        // names btnOK, which is why the Escape test expects a click there. Moving or resizing
        // nodes shifts the screen coordinates written into the tests below.
        AddWindow<DriverWin>(R"({"windowType": 1, "closeOnEmpty": true, "escape": "Root/BG/btnOK"})", R"([
          { "name": "Root", "kind": "empty", "rect": { "anchor": "stretch" }, "children": [
            { "name": "BG", "kind": "panel", "rect": { "anchor": "center", "size": [800, 1000] }, "children": [
              { "name": "Label", "kind": "text", "rect": { "anchor": "top", "pos": [0, -20], "size": [600, 100] },
                "look": { "text": "hello" } },
              { "name": "btnOK", "kind": "button", "rect": { "anchor": "center", "pos": [0, 200], "size": [300, 150] } },
              { "name": "btnCovered", "kind": "button", "rect": { "anchor": "center", "pos": [0, -100], "size": [300, 150] } },
              { "name": "Cover", "kind": "panel", "rect": { "anchor": "center", "pos": [0, -100], "size": [400, 200] } },
              { "name": "btnHidden", "kind": "button", "active": false, "rect": { "anchor": "center", "pos": [0, -300] } },
              { "name": "btnOff", "kind": "button", "interactable": false, "rect": { "anchor": "center", "pos": [200, -350] } },
              { "name": "Pad", "kind": "panel", "rect": { "anchor": "bottom", "pos": [0, 20], "size": [700, 100] } }
            ] } ] }])");
        WindowMgr::Instance().OpenWindow<DriverWin>();
        win = DriverWin::Instance();
        ASSERT_NE(win, nullptr);
        // Attached by hand since the layout describes only a plain panel. The node owns the
        // component; pad is just a view of it.
        pad = win->node()->Find("Root/BG/Pad")->AddComponent<DragPad>();
    }
    // Runs a script; returns the driver's output.
    std::string Run(const std::string& script, int* code = nullptr) {
        std::ostringstream out;
        std::istringstream in(script);
        ScriptDriver driver(app, out);
        const int rc = driver.Run(in);
        // The exit code is optional: tests that look only at the output leave the pointer null.
        if (code) *code = rc;
        return out.str();
    }

    // Default options, with neither rendering nor a real window; the screenshot and fullscreen
    // tests rely on being refused for that reason.
    GameApp app{GameOptions{}};
    DriverWin* win = nullptr;
    DragPad* pad = nullptr;
};

TEST_F(UICommandsTest, TapAndClickPressTheButtonThroughInput) {
    // btnOK sits 200 reference pixels above the centre of the 1080 x 1920 screen.
    const char* presses[] = {"tap DriverWin/Root/BG/btnOK", "click DriverWin/Root/BG/btnOK", "click-at 540 760",
                             "click-at 660 830"};
    // The centre is (540, 960), so btnOK's middle is y = 960 - 200 = 760. At 300 x 150 it spans x
    // 390 to 690 and y 685 to 835, which puts 660 830 just inside its lower right corner.
    for (const char* press : presses) {
        SCOPED_TRACE(press);
        // Reset so that each press yields "clicked 1" again. The label already reads so from the
        // second press on, which makes the okClicks check below the one that proves the press
        // landed.
        win->okClicks = 0;
        int code = -1;
        const std::string out =
            Run(std::string(press) + "\nexpect-text DriverWin/Root/BG/Label \"clicked 1\"\n", &code);
        EXPECT_EQ(code, 0) << out;
        EXPECT_EQ(out, "ok\n");
        EXPECT_EQ(win->okClicks, 1);
    }
    // A click lands where it is aimed, covered or not, as a mouse's would.
    int code = -1;
    // y = 960 + 100 = 1060 is the shared centre of btnCovered and Cover. Unlike tap, click-at
    // names no target, so the script succeeds although neither counter moves.
    Run("click-at 540 1060\n", &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(win->okClicks, 1);
    EXPECT_EQ(win->coveredClicks, 0);
}

TEST_F(UICommandsTest, TapRefusesWhatAPlayerCouldNotPress) {
    struct Case {
        const char* path;
        const char* reason;
    };
    const Case cases[] = {
        {"DriverWin/Root/BG/btnCovered",
         "DriverWin/Root/BG/btnCovered is covered by DriverWin/Root/BG/Cover"},
        {"DriverWin/Root/BG/btnHidden", "is not active"},
        {"DriverWin/Root/BG/Label", "is not a button"},
        {"DriverWin/Root/BG/btnOff", "is not interactable"},
        {"DriverWin/Root/BG/btnNope", "no node DriverWin/Root/BG/btnNope"},
        {"ShopWindow/Root", "no window ShopWindow"},
    };
    // Both commands must refuse for the same reasons, although tap and click are separate words in
    // the script.
    for (const char* command : {"tap", "click"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(command) + " " + c.path);
            int code = 0;
            const std::string line = std::string(command) + " " + c.path;
            const std::string out = Run("frames 1\n" + line + "\n", &code);
            EXPECT_EQ(code, 1);
            EXPECT_EQ(out.rfind("FAIL line 2: " + line + ": ", 0), 0u) << out;
            EXPECT_NE(out.find(c.reason), std::string::npos) << out;
        }
    EXPECT_EQ(win->coveredClicks, 0);
    EXPECT_EQ(win->okClicks, 0);
}

TEST_F(UICommandsTest, ChecksReportWhatTheyFound) {
    int code = 0;
    std::string out = Run("expect-text DriverWin/Root/BG/Label \"bye\"\n", &code);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(out, "FAIL line 1: expect-text DriverWin/Root/BG/Label \"bye\": found \"hello\"\n");
    out =
        Run("expect-active DriverWin/Root/BG/btnHidden false\nexpect-active "
            "DriverWin/Root/BG/btnOK false\n",
            &code);
    EXPECT_EQ(code, 1);
    EXPECT_NE(out.find("FAIL line 2:"), std::string::npos) << out;
    EXPECT_NE(out.find("btnOK is active"), std::string::npos) << out;
    out = Run("expect-window DriverWin open\nexpect-window LoadingWindow closed\n", &code);
    EXPECT_EQ(code, 0) << out;
}

TEST_F(UICommandsTest, PrintCommandsShowLabelsTreesAndOpenWindows) {
    const std::string out =
        Run("print-text DriverWin/Root/BG/Label\nprint-windows\nprint-tree DriverWin/Root/BG 1\n");
    // The prefix joins three commands: the label's text, the sole open window, and the root of the
    // tree at no indent. Its children follow two spaces in, at depth 1.
    EXPECT_EQ(out.rfind("hello\nDriverWin\nBG\n", 0), 0u) << out;
    EXPECT_NE(out.find("  Label \"hello\"\n"), std::string::npos) << out;
    EXPECT_NE(out.find("  btnHidden (inactive) [button]\n"), std::string::npos) << out;
    EXPECT_NE(out.find("  btnOff [button, disabled]\n"), std::string::npos) << out;
}

// The panel spans y 460 to 1460, so Pad, 20 above its bottom edge, covers x 190 to 890 and y 1340
// to 1440. The drag from (300, 1400) to (700, 1410) starts and ends inside it.
TEST_F(UICommandsTest, KeyEscapePressesTheDialogsCloseControlAndDragReachesTheScene) {
    int code = 0;
    // Pad: 700 x 100 at the bottom of the 800 x 1000 panel centred on the screen.
    const std::string out = Run(
        "drag 300 1400 700 1410 0.25\nkey Escape\nexpect-text DriverWin/Root/BG/Label \"clicked 1\"\n",
        &code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_EQ(pad->begins, 1);
    EXPECT_EQ(pad->ends, 1);
    // A quarter of a second at 60 frames a second is about 15 frames. Asking for 10 drag events
    // shows the pointer moved in steps rather than in one jump, without fixing the exact count.
    EXPECT_GE(pad->drags, 10);
    EXPECT_NEAR(pad->travelled.x, 400.0f, 1.0f);
}

TEST_F(UICommandsTest, AKeyWithoutANameIsRefused) {
    int code = 0;
    const std::string out = Run("key Escap\n", &code);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(out, "FAIL line 1: key Escap: no key is called Escap\n");
    EXPECT_EQ(win->okClicks, 0);
}

TEST_F(UICommandsTest, UntilWaitsForACheckToHoldAndNotTurnsItOver) {
    // The label changes half a second from now, as an outside press would change it.
    engine::Text* label = win->node()->Find("Root/BG/Label")->GetComponent<engine::Text>();
    // Seconds until the label changes, shared with the lambda below by reference. At 1/60 a frame
    // it runs out after about 30 frames: well inside "until 2", well beyond "until 0.2".
    float left = 0.5f;
    struct Changer : engine::Behaviour {
        std::function<void()> tick;
        void Update() override { tick(); }
    };
    // Captures locals of this test by reference, so frames may run this component only while the
    // test body is still active.
    win->node()->AddComponent<Changer>()->tick = [&] {
        if ((left -= 1.0f / 60.0f) <= 0) label->text = "changed";
    };
    // The later cases separate a check that does not hold from a command that is malformed. An
    // unknown command or a wrong argument count fails at once with its own message: until does not
    // wait for it, and not does not turn it into a success.
    struct Case {
        const char* script;
        int code;
        const char* out;
    } cases[] = {
        {"until 2 expect-text DriverWin/Root/BG/Label \"changed\"\n", 0, "ok\n"},
        {"not expect-text DriverWin/Root/BG/Label \"changed\"\nuntil 2 not expect-text DriverWin/Root/BG/Label "
         "\"hello\"\n",
         0, "ok\n"},
        {"until 0.2 expect-text DriverWin/Root/BG/Label \"changed\"\n", 1,
         "FAIL line 1: until 0.2 expect-text DriverWin/Root/BG/Label \"changed\": not within 0.2 s: found \"hello\"\n"},
        {"not expect-text DriverWin/Root/BG/Label \"hello\"\n", 1,
         "FAIL line 1: not expect-text DriverWin/Root/BG/Label \"hello\": it holds\n"},
        {"until 5 no-such-command\n", 1, "FAIL line 1: until 5 no-such-command: unknown command\n"},
        {"not expect-text DriverWin/Root/BG/Label\n", 1,
         "FAIL line 1: not expect-text DriverWin/Root/BG/Label: wrong number of arguments\n"},
        {"until forever frames 1\n", 1,
         "FAIL line 1: until forever frames 1: not a number of seconds: expected a number from 0 to 3600, found "
         "forever\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Label and countdown are both restored, since an earlier case may have left the text
        // "changed" and the time used up. Without this, the cases that start from "hello" would
        // depend on their order.
        label->text = "hello";
        left = 0.5f;
        int code = -1;
        EXPECT_EQ(Run(c.script, &code), c.out);
        EXPECT_EQ(code, c.code);
    }
}

TEST_F(UICommandsTest, EchoAndThePrintsOfPlacesSayWhereToPress) {
    const std::string out = Run(
        "echo press F11\nprint-position DriverWin/Root/BG/btnOK\nprint-screen\nprint-position DriverWin/Root/BG/Nope\n");
    // The 1080 x 1920 screen of the fixture; btnOK 200 pixels above its centre.
    EXPECT_EQ(out,
              "press F11\nDriverWin/Root/BG/btnOK 540 760\nscreen 1080 1920\n"
              "FAIL line 4: print-position DriverWin/Root/BG/Nope: no node DriverWin/Root/BG/Nope\n");
    int code = 0;
    // Even a query about fullscreen is an error here, rather than a plain "false", since there is
    // no window to ask.
    EXPECT_EQ(Run("expect-fullscreen true\n", &code),
              "FAIL line 1: expect-fullscreen true: there is no window to be fullscreen (--real-window)\n");
    EXPECT_EQ(code, 1);
}

TEST_F(UICommandsTest, ScreenshotNeedsRendering) {
    int code = 0;
    const std::string out = Run("screenshot shot.png\n", &code);
    EXPECT_EQ(code, 1);
    EXPECT_NE(out.find("screenshots need --render"), std::string::npos) << out;
}

}  // namespace
