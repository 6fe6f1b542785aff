// The window life cycle: creation, open / close rules, animations on unscaled time,
// groups, pooled masks, the tap-outside area, Escape, and the logged failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LayoutMeta.h"
#include "ui/WindowFixture.h"
#include "ui/framework/BaseWindowWrapper.h"
#include "ui/framework/MaskItemView.h"
#include "ui/framework/MsgTipWindow.h"
#include "ui/framework/TipInfoWindow.h"

namespace {

// What the player is told when a window cannot be made.
constexpr const char* kCannotOpen = "This window cannot open: the game data is damaged";

// A local static is built on first use and shared by all recording windows. It outlives a single
// test, so SetUp clears it.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Records every hook the framework runs, as "<window>.<hook>".
class RecordingWindow : public BaseWindow {
  public:
    // Counts only closes that go through the virtual CloseWindow, such as a tap outside or a group
    // change. Mgr().CloseWindow(name) does not pass here, which the Escape test relies on when it
    // expects 0.
    int closeWindowCalls = 0;
    bool maskHeldAtOpen = false;
    void CloseWindow() override {
        ++closeWindowCalls;
        BaseWindow::CloseWindow();
    }

  protected:
    // Uses windowName(), so the framework has to name the window before its first hook, InitCtrl,
    // runs.
    void Note(const char* hook) { Calls().push_back(windowName() + "." + hook); }
    void InitCtrl() override { Note("InitCtrl"); }
    void OnPreOpen() override { Note("OnPreOpen"); }
    void InitMsg() override { Note("InitMsg"); }
    void OnOpen() override {
        // The mask is sampled inside the hook because it may be attached right afterwards; once
        // OpenWindow has returned, the difference can no longer be seen.
        maskHeldAtOpen = mask != nullptr;
        Note("OnOpen");
    }
    void ClearMsg() override { Note("ClearMsg"); }
    void OnPreClose() override { Note("OnPreClose"); }
    // Unlike the other hooks here, this one also calls the base version, so the framework's own
    // closing work still happens after the note.
    void OnClose() override {
        Note("OnClose");
        BaseWindow::OnClose();
    }
};

// Empty but separate types: a window is registered by its type and then looked up by a name equal
// to the type's name, so each window in a test needs its own class.
class WinA : public RecordingWindow {};
class WinB : public RecordingWindow {};
class WinC : public RecordingWindow {};
class WinWrapped : public BaseWindowWrapper<WinWrapped> {};

// The least a tip must offer to the dialog template: a Recycle method, counted so that a tip given
// back twice would show.
struct FakeTip {
    int recycled = 0;
    void Recycle() { ++recycled; }
};

class TipDialog : public TipInfoWindow<TipDialog, FakeTip> {
  public:
    int refreshed = 0;
    // Writes the running count into the title, so a test can tell from the text both that a
    // refresh ran and how many there were.
    void Refresh() override {
        ++refreshed;
        txtTitle->text = "tip " + std::to_string(refreshed);
    }
    // The base handler plays the click; closing is added by this class, after it.
    void OnOKClick() override {
        TipInfoWindow::OnOKClick();
        CloseWindow();
    }
};

class WindowFrameworkTest : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        Calls().clear();
    }
    // GetWindow builds the window on first use without opening it. The cast gives null for a
    // window that failed to build or is not a RecordingWindow.
    static RecordingWindow* Get(const std::string& name) {
        return dynamic_cast<RecordingWindow*>(Mgr().GetWindow(name));
    }
    // Picks one window's hooks in the order they ran. The dot belongs to the prefix, so
    // "WinA.OnOpen" yields "OnOpen", and a window whose name merely starts with "WinA" does not
    // match.
    static std::vector<std::string> CallsOf(const std::string& name) {
        std::vector<std::string> out;
        for (const std::string& c : Calls())
            if (c.rfind(name + ".", 0) == 0) out.push_back(c.substr(name.size() + 1));
        return out;
    }
    // A call that was never made yields the size of the list, so it compares as later than every
    // recorded call.
    static size_t IndexOf(const std::string& call) {
        return std::find(Calls().begin(), Calls().end(), call) - Calls().begin();
    }
};

using Hooks = std::vector<std::string>;

TEST_F(WindowFrameworkTest, CreationBuildsOnceInactiveUnderItsLayer) {
    AddWindow<WinA>(R"({"windowType": 1})");
    RecordingWindow* a = Get("WinA");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(CallsOf("WinA"), Hooks({"InitCtrl"}));
    EXPECT_EQ(a->node()->name(), "Win_WinA");
    EXPECT_FALSE(a->node()->activeSelf());
    EXPECT_FALSE(a->hasOpen);
    // windowType 1 places the window under the modal canvas.
    EXPECT_EQ(a->node()->parent(), UIRootTwoD::Instance()->modalCanvas);
    EXPECT_NE(a->canvasGroup, nullptr);
    EXPECT_EQ(Get("WinA"), a);
    // The second lookup returned the cached window, so InitCtrl did not run again.
    EXPECT_EQ(CallsOf("WinA").size(), 1u);
}

// Instance builds the window through the manager and hands out the manager's own object, but does
// not open it.
TEST_F(WindowFrameworkTest, WrapperInstanceCreatesTheWindowClosed) {
    AddWindow<WinWrapped>("{}");
    WinWrapped* w = WinWrapped::Instance();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w, WinWrapped::Instance());
    EXPECT_FALSE(w->hasOpen);
    EXPECT_FALSE(Mgr().IsOpen("WinWrapped"));
    EXPECT_EQ(Mgr().GetWindow("WinWrapped"), w);
}

TEST_F(WindowFrameworkTest, TipDialogRefreshesOnOpenClicksAndRecyclesItsTip) {
    AddWindow<TipDialog>(R"({"windowType": 1})",
                         R"([{ "name": "Root", "kind": "empty", "children": [
        { "name": "BG", "kind": "panel", "rect": { "size": [600, 600] }, "children": [
          { "name": "btnClose", "kind": "button", "rect": { "anchor": "top-right", "size": [120, 120] } },
          { "name": "btnOK", "kind": "button", "rect": { "anchor": "bottom", "size": [300, 140] },
            "children": [ { "name": "Text", "kind": "text" } ] },
          { "name": "title", "kind": "text" },
          { "name": "icon", "kind": "image" } ] } ] }])");
    std::vector<std::string> sounds;
    // The recorder holds a reference to the local vector, which therefore has to live as long as
    // the buttons are pressed.
    Mgr().playSound = [&sounds](const std::string& s) { sounds.push_back(s); };
    FakeTip tip;
    TipDialog* w = TipDialog::Instance();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->txtBtn, nullptr);
    ASSERT_NE(w->imgIcon, nullptr);
    // The dialog only borrows the tip, which lives on this test's stack. Closing recycles it once
    // and clears the pointer, so none is left behind when the test ends.
    w->tipInfo = &tip;
    Mgr().OpenWindow<TipDialog>();
    EXPECT_EQ(w->refreshed, 1);
    EXPECT_EQ(w->txtTitle->text, "tip 1");
    // The base close handler only clicks; this dialog's OK closes it.
    w->btnClose->Press();
    EXPECT_EQ(sounds, std::vector<std::string>({"click"}));
    EXPECT_TRUE(w->hasOpen);
    w->btnOK->Press();
    EXPECT_EQ(sounds.size(), 2u);
    EXPECT_FALSE(w->hasOpen);
    EXPECT_EQ(tip.recycled, 1);
    EXPECT_EQ(w->tipInfo, nullptr);
    // Closed, the buttons are unhooked.
    w->btnOK->Press();
    // A listener that was still attached would have added a third click.
    EXPECT_EQ(sounds.size(), 2u);
}

TEST_F(WindowFrameworkTest, OpenAndCloseRunTheHooksInOrderOnce) {
    AddWindow<WinA>("{}");
    AddWindow<WinB>("{}");
    Mgr().OpenWindow("WinA");
    EXPECT_EQ(CallsOf("WinA"), Hooks({"InitCtrl", "OnPreOpen", "InitMsg", "OnOpen"}));
    EXPECT_TRUE(Get("WinA")->node()->activeInHierarchy());

    // Opening again changes nothing: no hook runs and the window is not raised.
    Mgr().OpenWindow("WinB");
    engine::Node* a = Get("WinA")->node();
    // Taken after WinB has opened, so that a raise of WinA by the repeated open would change it.
    const int index = a->GetSiblingIndex();
    Mgr().OpenWindow("WinA");
    // One hook from creation and three from the first open; the repeated open adds none.
    EXPECT_EQ(CallsOf("WinA").size(), 4u);
    EXPECT_EQ(a->GetSiblingIndex(), index);
    EXPECT_LT(index, Get("WinB")->node()->GetSiblingIndex());
    EXPECT_EQ(Mgr().openList, std::vector<std::string>({"WinA", "WinB"}));

    Mgr().CloseWindow("WinA");
    // Messages are unhooked before OnPreClose, so a closing window no longer reacts to them, and
    // OnClose comes last.
    EXPECT_EQ(CallsOf("WinA"), Hooks({"InitCtrl", "OnPreOpen", "InitMsg", "OnOpen", "ClearMsg",
                                      "OnPreClose", "OnClose"}));
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(Mgr().openList, std::vector<std::string>({"WinB"}));

    // Closing a closed window changes nothing.
    Mgr().CloseWindow("WinA");
    // Seven is one hook for creation, three for the open and three for the close.
    EXPECT_EQ(CallsOf("WinA").size(), 7u);
}

// Without an animation, OnOpen runs inside OpenWindow, before the mask is attached. Code in OnOpen
// therefore cannot count on mask being set.
TEST_F(WindowFrameworkTest, OnOpenWithoutAnimationRunsAtOnceBeforeTheMask) {
    AddWindow<WinA>(R"({"mask": true})");
    Mgr().OpenWindow("WinA");
    RecordingWindow* a = Get("WinA");
    EXPECT_EQ(CallsOf("WinA").back(), "OnOpen");
    EXPECT_FALSE(a->maskHeldAtOpen);
    EXPECT_NE(a->mask, nullptr);
}

TEST_F(WindowFrameworkTest, TweenedOpenEndsAfterAnimTimeOfUnscaledTimeEvenWhenTimeStands) {
    AddWindow<WinA>(R"({"openAnimType": 4, "closeAnimType": 2, "animTime": 0.3})");
    // With the scale at 0 no game time passes, so the window can finish opening only if its tween
    // runs on unscaled time.
    engine::Time::SetTimeScale(0.0f);
    Mgr().OpenWindow("WinA");
    RecordingWindow* a = Get("WinA");
    // OnOpen waits for the end of the tween; the window starts at scale 0 and fully transparent.
    EXPECT_EQ(CallsOf("WinA").back(), "InitMsg");
    EXPECT_FLOAT_EQ(a->node()->localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(a->canvasGroup->alpha, 0.0f);
    RunSeconds(0.25f);
    EXPECT_EQ(CallsOf("WinA").back(), "InitMsg");
    // 0.25 s was still short of the 0.3 s animation; 0.25 + 0.07 = 0.32 s is past it.
    RunSeconds(0.07f);
    EXPECT_EQ(CallsOf("WinA").back(), "OnOpen");
    EXPECT_FLOAT_EQ(a->node()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(a->canvasGroup->alpha, 1.0f);
    EXPECT_FALSE(a->tweener.IsActive());

    // The close tween runs the same way; the window stays visible until it ends.
    Mgr().CloseWindow("WinA");
    RunSeconds(0.2f);
    EXPECT_TRUE(a->node()->activeSelf());
    // The two runs add up to 0.32 s again, past animTime, and only now is the node switched off
    // and OnClose run.
    RunSeconds(0.12f);
    EXPECT_FALSE(a->node()->activeSelf());
    EXPECT_EQ(CallsOf("WinA").back(), "OnClose");
}

TEST_F(WindowFrameworkTest, PositionAnimationMovesFromDefaultToOpenPosition) {
    AddWindow<WinA>(R"({"openAnimType": 1, "closeAnimType": 1, "animTime": 0.2,
                        "defaultPos": [0, -1500, 0], "openPos": [0, 100, 0]})");
    Mgr().OpenWindow("WinA");
    engine::Node* n = Get("WinA")->node();
    // Opening puts the window at defaultPos at once, before the first frame, so it does not flash
    // at its final place.
    EXPECT_FLOAT_EQ(n->localPosition().y, -1500.0f);
    RunSeconds(0.1f);
    // Halfway through, only the bounds are checked, so the test does not depend on the easing
    // curve.
    EXPECT_GT(n->localPosition().y, -1500.0f);
    EXPECT_LT(n->localPosition().y, 100.0f);
    RunSeconds(0.12f);
    EXPECT_FLOAT_EQ(n->localPosition().y, 100.0f);
    Mgr().CloseWindow("WinA");
    RunSeconds(0.22f);
    // Closing runs the same path backwards and leaves the window at defaultPos, ready for the next
    // open.
    EXPECT_FLOAT_EQ(n->localPosition().y, -1500.0f);
    EXPECT_FALSE(n->activeSelf());
}

// Type 5 has no tween behind it. The framework logs that and goes straight to OnOpen or OnClose,
// so such a window never hangs half open; the message is logged once per open and once per close.
TEST_F(WindowFrameworkTest, CustomAnimationIsReportedAndCompletesAtOnce) {
    AddWindow<WinA>(R"({"openAnimType": 5, "closeAnimType": 5})");
    Mgr().OpenWindow("WinA");
    EXPECT_EQ(CallsOf("WinA").back(), "OnOpen");
    EXPECT_EQ(base::Log::Count("未实现"), 1u);
    Mgr().CloseWindow("WinA");
    EXPECT_EQ(CallsOf("WinA").back(), "OnClose");
    EXPECT_EQ(base::Log::Count("未实现"), 2u);
}

TEST_F(WindowFrameworkTest, OpeningAGroupClosesItsOtherWindowWithItsAnimationFirst) {
    AddWindow<WinA>(R"({"group": 2})");
    AddWindow<WinB>(R"({"group": 2, "closeAnimType": 3, "animTime": 0.3})");
    AddWindow<WinC>(R"({"group": 3})");
    // WinB and WinA share group 2, while WinC in group 3 has to survive. The open list goes from
    // B, C to C, A.
    Mgr().OpenWindow("WinB");
    Mgr().OpenWindow("WinC");
    Mgr().OpenWindow("WinA");
    EXPECT_LT(IndexOf("WinB.OnPreClose"), IndexOf("WinA.OnPreOpen"));
    EXPECT_EQ(Get("WinB")->closeWindowCalls, 1);  // through its virtual CloseWindow
    // WinB leaves the open list as soon as its close begins, although it stays visible until its
    // fade ends.
    EXPECT_EQ(Mgr().openList, std::vector<std::string>({"WinC", "WinA"}));
    // B fades out, then closes.
    EXPECT_TRUE(Get("WinB")->node()->activeSelf());
    // Just past WinB's animTime of 0.3 s.
    RunSeconds(0.32f);
    EXPECT_FALSE(Get("WinB")->node()->activeSelf());
    EXPECT_TRUE(Get("WinC")->hasOpen);

    // Group 0 is closed explicitly (the game-state switch).
    Mgr().CloseGroupWindow(3);
    EXPECT_FALSE(Get("WinC")->hasOpen);
    EXPECT_TRUE(Get("WinA")->hasOpen);
}

TEST_F(WindowFrameworkTest, MasksArePooledOnePerOpenWindowAndReused) {
    AddWindow<WinA>(R"({"mask": true})");
    AddWindow<WinB>(R"({"mask": true})");
    AddWindow<WinC>(R"({"mask": true, "windowType": 2})");
    Mgr().OpenWindow("WinA");
    Mgr().OpenWindow("WinB");
    MaskItemView* ma = Get("WinA")->mask;
    MaskItemView* mb = Get("WinB")->mask;
    ASSERT_NE(ma, nullptr);
    ASSERT_NE(mb, nullptr);
    EXPECT_NE(ma, mb);
    for (RecordingWindow* w : {Get("WinA"), Get("WinB")}) {
        // Directly behind its window, in the same layer holder.
        EXPECT_EQ(w->mask->ItemGO->parent(), w->node()->parent());
        // Siblings are drawn in order, so a mask at index n and its window at n + 1 leave no room
        // for another window between them.
        EXPECT_EQ(w->mask->ItemGO->GetSiblingIndex() + 1, w->node()->GetSiblingIndex());
        EXPECT_EQ(w->mask->State, UIMaskState::Use);
        EXPECT_EQ(w->mask->ItemGO->name(), "Mask");
    }
    Mgr().CloseWindow("WinA");
    Mgr().CloseWindow("WinB");
    // State None marks a mask as free. Its node is hidden and kept, not destroyed, and the window
    // lets go of its pointer.
    EXPECT_EQ(ma->State, UIMaskState::None);
    EXPECT_EQ(mb->State, UIMaskState::None);
    EXPECT_FALSE(ma->ItemGO->activeSelf());
    EXPECT_EQ(Get("WinA")->mask, nullptr);

    Mgr().OpenWindow("WinC");
    // Both masks are free and the first in the list is taken, so the list stays at two entries.
    EXPECT_EQ(Get("WinC")->mask, ma);
    EXPECT_EQ(Mgr().maskItemViewList.size(), 2u);
    // WinA's mask lay in another layer, so reuse has to move it into the new window's holder.
    EXPECT_EQ(ma->ItemGO->parent(), UIRootTwoD::Instance()->tipCanvas);
}

TEST_F(WindowFrameworkTest, ReopeningDuringTheCloseAnimationSkipsOnCloseAndKeepsTheMask) {
    AddWindow<WinA>(R"({"mask": true, "closeAnimType": 2, "animTime": 0.3})");
    Mgr().OpenWindow("WinA");
    MaskItemView* m = Get("WinA")->mask;
    Mgr().CloseWindow("WinA");
    // A third of the way into the closing animation, so its end is still to come when the window
    // is reopened.
    RunSeconds(0.1f);
    Mgr().OpenWindow("WinA");
    // Longer than the 0.2 s the closing tween had left. If the reopening had not cancelled it,
    // OnClose would have run by now, the mask would be free and the window hidden.
    RunSeconds(0.5f);
    const Hooks hooks = CallsOf("WinA");
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "OnClose"), 0);
    EXPECT_TRUE(Get("WinA")->node()->activeSelf());
    // The closing tween had changed the scale; reopening brings it back to full size.
    EXPECT_FLOAT_EQ(Get("WinA")->node()->localScale().x, 1.0f);
    EXPECT_EQ(Get("WinA")->mask, m);
    EXPECT_EQ(Mgr().maskItemViewList.size(), 1u);
    EXPECT_TRUE(m->ItemGO->activeSelf());
}

TEST_F(WindowFrameworkTest, TappingOutsideThePanelClosesThroughTheVirtualCloseWindow) {
    AddWindow<WinA>(R"({"closeOnEmpty": true, "windowType": 1})");
    Mgr().OpenWindow("WinA");
    RecordingWindow* a = Get("WinA");
    ASSERT_NE(a->emptyClose, nullptr);
    EXPECT_EQ(a->emptyClose->name(), "EmptyClose");
    // The tap area is the first child, behind all the others, so the panel takes taps on itself
    // and only those that miss it get through.
    EXPECT_EQ(a->node()->GetChild(0), a->emptyClose);
    // Inside the panel: nothing happens.
    Tap({540, 960 + 150});
    EXPECT_TRUE(a->hasOpen);
    EXPECT_EQ(a->closeWindowCalls, 0);
    // Outside it: the virtual CloseWindow sees the tap.
    Tap({540, 200});
    // One tap gives one call, so a window that overrides CloseWindow can add its own work to a tap
    // outside.
    EXPECT_EQ(a->closeWindowCalls, 1);
    EXPECT_FALSE(a->hasOpen);
}

// Escape is a tap on the topmost window's close control and nothing else: windows without
// one (the main screen, a toast) are passed over.
TEST_F(WindowFrameworkTest, EscapePressesTheCloseControlOfTheTopmostWindowThatHasOne) {
    AddWindow<WinA>(R"({"windowType": 0})");                             // a main screen
    AddWindow<WinB>(R"({"windowType": 1, "escape": "Root/BG/btnOK"})");  // a dialog
    AddWindow<WinC>(R"({"windowType": 2})");                             // a toast over it
    Mgr().OpenWindow("WinA");
    Mgr().OpenWindow("WinB");
    Mgr().OpenWindow("WinC");
    int presses = 0;
    // The listener stands for a window's own close handler. It closes through the manager by name,
    // so closeWindowCalls stays 0 unless the framework closes the window itself.
    Get("WinB")->node()->Find("Root/BG/btnOK")->GetComponent<engine::Button>()->onClick.AddListener(
        [&] {
            ++presses;
            Mgr().CloseWindow("WinB");
        });
    // WinC is on top but names no close control, so Escape passes it and presses WinB's.
    KeyFrame("Escape");
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(Get("WinB")->hasOpen);
    EXPECT_EQ(Get("WinB")->closeWindowCalls, 0) << "closed by its control, not by the framework";
    EXPECT_TRUE(Get("WinC")->hasOpen);
    // Of the windows still open, neither names an escape control, so the key does nothing.
    KeyFrame("Escape");
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(Get("WinA")->hasOpen);
    EXPECT_TRUE(Get("WinC")->hasOpen);
}

// A window the player cannot close keeps Escape from itself and from what is behind it, as
// its mask keeps their taps; so does one whose close control cannot be tapped right now.
TEST_F(WindowFrameworkTest, EscapeNeverClosesWhatThePlayerCannotCloseNorWhatIsBehindIt) {
    // topInfo describes the window in front; the two flags hide or disable its button after it has
    // opened.
    struct Case {
        const char* what;
        const char* topInfo;
        bool hideControl;
        bool disableControl;
    } cases[] = {
        {"a masked window without a close control", R"({"windowType": 1, "mask": true})", false, false},
        {"a full-screen window", R"({"windowType": 3, "fullScreen": true})", false, false},
        {"a close control not shown yet", R"({"windowType": 3, "escape": "Root/BG/btnOK"})", true, false},
        {"a close control that is disabled", R"({"windowType": 3, "escape": "Root/BG/btnOK"})", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // gtest runs SetUp once per test, not once per row, so the engine is reset and the fixture
        // built again by hand to keep the windows of one row out of the next.
        engine::ResetEngine();
        WindowFixture::SetUp();
        AddWindow<WinA>(R"({"windowType": 1, "escape": "Root/BG/btnOK"})");  // a dialog behind
        AddWindow<WinB>(c.topInfo);
        Mgr().OpenWindow("WinA");
        Mgr().OpenWindow("WinB");
        int presses = 0;
        for (const char* name : {"WinA", "WinB"}) {
            auto* b = Get(name)->node()->Find("Root/BG/btnOK")->GetComponent<engine::Button>();
            // Both windows count into the same variable, so a total of 0 means that neither
            // control was pressed.
            b->onClick.AddListener([&] { ++presses; });
            // Only the front window's button is changed; the dialog behind stays closable, so a
            // key that slipped through would be counted.
            if (std::string(name) == "WinB") {
                b->node()->SetActive(!c.hideControl);
                b->interactable = !c.disableControl;
            }
        }
        KeyFrame("Escape");
        EXPECT_EQ(presses, 0);
        EXPECT_TRUE(Get("WinA")->hasOpen);
        EXPECT_TRUE(Get("WinB")->hasOpen);
    }
}

TEST_F(WindowFrameworkTest, AFullScreenWindowStopsDrawingTheLayersBelowWhileFullyShown) {
    AddWindow<WinA>(R"({"windowType": 0, "mask": true})");
    AddWindow<WinB>(R"({"windowType": 2, "fullScreen": true, "openAnimType": 3, "closeAnimType": 3,
                        "animTime": 0.2})");
    Mgr().OpenWindow("WinA");
    Mgr().OpenWindow("WinB");
    UIRootTwoD* root = UIRootTwoD::Instance();
    // One frame is enough for the root to update its layers, yet far less than the 0.2 s fade.
    RunFrames(1);
    EXPECT_TRUE(root->LayerShown(WindowType::Normal)) << "fading in: what is below still shows";
    engine::UIDrawList fading;
    root->canvas()->BuildDrawList(fading);
    EXPECT_FALSE(fading.coversScene) << "fading in: the 3D scene still shows";
    RunSeconds(0.25f);
    // The cover lies in layer type 2, so the normal and modal layers below it are skipped, while
    // its own layer and the system layer are still drawn.
    EXPECT_FALSE(root->LayerShown(WindowType::Normal));
    EXPECT_FALSE(root->LayerShown(WindowType::Modal));
    EXPECT_TRUE(root->LayerShown(WindowType::Tips));
    EXPECT_TRUE(root->LayerShown(WindowType::System));
    engine::UIDrawList covered;
    root->canvas()->BuildDrawList(covered);
    EXPECT_TRUE(covered.coversScene) << "fully shown: the renderer may skip the 3D scene";
    // The windows below keep running; closing the cover shows them again at once.
    EXPECT_TRUE(Get("WinA")->node()->activeInHierarchy());
    Mgr().CloseWindow("WinB");
    // One frame into the closing fade: the layers must be back now, not at its end, because the
    // cover is already turning transparent.
    RunFrames(1);
    EXPECT_TRUE(root->LayerShown(WindowType::Normal));
    engine::UIDrawList shown;
    root->canvas()->BuildDrawList(shown);
    // The lower window and its mask are drawn again, which adds indices to the list.
    EXPECT_GT(shown.indices.size(), covered.indices.size());
    EXPECT_FALSE(shown.coversScene);
}

TEST_F(WindowFrameworkTest, MissingTemplateOrComponentIsLoggedOnceAndCached) {
    Mgr().OpenWindow("NoSuchWindow");
    Mgr().OpenWindow("NoSuchWindow");
    Mgr().CloseWindow("NoSuchWindow");
    EXPECT_EQ(base::Log::Count("无法获得窗口NoSuchWindow资源！"), 1u);
    // Two opens and one close each report the null window, while the missing resource is reported
    // once, because the failed build is cached.
    EXPECT_EQ(base::Log::Count("open window fail window is null NoSuchWindow"), 3u);
    EXPECT_EQ(Mgr().allList.count("NoSuchWindow"), 1u);
    // The failure is kept as a null entry, so a name being in allList does not mean that there is
    // a window; readers must check the pointer.
    EXPECT_EQ(Mgr().allList.at("NoSuchWindow"), nullptr);

    // A layout without a window component.
    AddLayout("Bare", R"({"name": "Bare", "kind": "empty", "rect": {"anchor": "stretch"}})");
    EXPECT_EQ(Mgr().GetWindow("Bare"), nullptr);
    EXPECT_EQ(Mgr().GetWindow("Bare"), nullptr);
    // The second lookup hit the cached failure and logged nothing more.
    EXPECT_EQ(base::Log::Count("预制上没有挂对应的脚本:Bare"), 1u);
    // The player, who asked for a window, is told why nothing appeared.
    EXPECT_EQ(Mgr().openList, std::vector<std::string>{"MsgTipWindow"});
    EXPECT_EQ(MsgTipWindow::Instance()->txtTitle->text, kCannotOpen);
}

TEST_F(WindowFrameworkTest, AWindowInfoValueOfTheWrongKindKeepsTheWindowFromBeingMade) {
    // logged shows the value as JSON writes it: a string keeps its quotes, and 1e9 comes out as
    // 1000000000.0.
    struct Case {
        const char* info;
        const char* logged;
    } cases[] = {
        {R"({"windowType": 9})", "windowInfo.windowType has a bad value 9"},
        {R"({"windowType": "1"})", R"(windowInfo.windowType has a bad value "1")"},
        {R"({"animTime": -1})", "windowInfo.animTime has a bad value -1"},
        {R"({"animTime": 1e9})", "windowInfo.animTime has a bad value 1000000000.0"},
        {R"({"mask": "yes"})", R"(windowInfo.mask has a bad value "yes")"},
        {R"({"group": 2.5})", "windowInfo.group has a bad value 2.5"},
        {R"({"openPos": [0, "a"]})", R"(windowInfo.openPos has a bad value [0,"a"])"},
        {R"({"escape": 3})", "windowInfo.escape has a bad value 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info);
        // A failed window stays cached as null, so without a new engine the next row would get the
        // old failure and its layout would never be read.
        engine::ResetEngine();
        WindowFixture::SetUp();
        AddWindow<WinA>(c.info);
        Mgr().OpenWindow("WinA");
        EXPECT_EQ(Mgr().GetWindow("WinA"), nullptr);
        // The message names the layout, the field and the value, so the faulty entry can be found
        // from the log alone.
        EXPECT_TRUE(base::Log::Contains(base::LogLevel::Error, std::string("Layout test:WinA: ") + c.logged));
        EXPECT_TRUE(base::Log::Contains("Window WinA is not made"));
        EXPECT_EQ(MsgTipWindow::Instance()->txtTitle->text, kCannotOpen);
    }
}

// The shipped layouts pass the field check, and every close control Escape presses is a
// button of its own window (a misspelt path would leave a window Escape cannot close).
TEST_F(WindowFrameworkTest, EveryShippedLayoutIsUsableAndEscapePressesOneOfItsButtons) {
    namespace fs = std::filesystem;
    const fs::path ui = fs::path(BRIGHTMILL_SOURCE_DIR) / "assets" / "ui";
    int windows = 0;
    // directory_iterator does not go into subdirectories, so the prefab folder is listed
    // separately.
    for (const fs::path& dir : {ui, ui / "prefab"})
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.path().extension() != ".json") continue;
            SCOPED_TRACE(entry.path().filename().string());
            std::ifstream in(entry.path());
            const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            // tree owns all the nodes for this pass of the loop; meta and close only point into
            // it.
            const std::unique_ptr<engine::Node> tree = engine::LayoutLoader::Build(text, entry.path().string());
            ASSERT_NE(tree, nullptr);
            const auto* meta = tree->GetComponent<engine::LayoutMeta>();
            // A layout without window info is not a window and has no fields to check, so it is
            // not counted either.
            if (!meta || !meta->hasWindowInfo()) continue;
            ++windows;
            WindowInfo info;
            info.Read(meta->windowInfo(), entry.path().string());
            EXPECT_FALSE(info.damaged);
            // An empty path means the window names no close control, which is allowed.
            if (info.escape.empty()) continue;
            const engine::Node* close = tree->Find(info.escape);
            ASSERT_NE(close, nullptr) << info.escape;
            EXPECT_NE(close->GetComponent<engine::Button>(), nullptr) << info.escape;
        }
    // Without this, a run that found no window layouts would pass without having checked anything.
    EXPECT_GT(windows, 0);
    EXPECT_FALSE(base::Log::Contains("wrongly typed"));
}

TEST_F(WindowFrameworkTest, ASecondRootDestroysItself) {
    UIRootTwoD* first = UIRootTwoD::Instance();
    // Adding the component is enough to set off the check: it finds an instance already there,
    // logs that and removes its own node.
    engine::RectTransform::CreateNode("UIRoot2D copy")->AddComponent<UIRootTwoD>();
    EXPECT_TRUE(base::Log::Contains(base::LogLevel::Info, " UIRoot2D Already Awaked !!! "));
    // The copy is looked for only after a frame, which gives its removal time to take effect.
    RunFrames(1);
    EXPECT_EQ(UIRootTwoD::Instance(), first);
    EXPECT_EQ(engine::Scene::Get().root()->Find("UIRoot2D copy"), nullptr);
    EXPECT_TRUE(first->node()->persistent());
}

TEST_F(WindowFrameworkTest, SortWindowKeepsLocalCoordinatesAndIgnoresUnknownTypes) {
    UIRootTwoD* root = UIRootTwoD::Instance();
    engine::Node* n = engine::RectTransform::CreateNode("Loose", root->normalCanvas);
    n->SetLocalPosition({10, 20, 0});
    root->SortWindow(n, WindowType::System);
    EXPECT_EQ(n->parent(), root->systemCanvas);
    // The local position is carried over unchanged, so the node keeps its place relative to the
    // new layer.
    EXPECT_FLOAT_EQ(n->localPosition().y, 20.0f);
    // 7 matches no layer, so the node stays under its present parent instead of being detached.
    root->SortWindow(n, static_cast<WindowType>(7));
    EXPECT_EQ(n->parent(), root->systemCanvas);
}

}  // namespace
