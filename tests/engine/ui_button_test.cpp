// Button click listeners: ids, (object, member) identity, remove-all, changes made while
// the listeners run, and the interactable switch.
#include "ui_fixture.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// Both Windows write to one vector through log, so a single comparison shows the order of calls
// across objects. The vector isn't owned here and has to outlive the listeners.
struct Window {
    std::vector<std::string>* log;
    std::string name;
    void OnClick() { log->push_back(name + ".OnClick"); }
    void OnOther() { log->push_back(name + ".OnOther"); }
};

TEST(UIEventTest, ListenersRunInOrderAndRemoveByIdOrByMember) {
    std::vector<std::string> log;
    Window w1{&log, "w1"}, w2{&log, "w2"};
    UIEvent ev;
    // The id is kept because a lambda has no object and member pair to be removed by.
    const UIEvent::ListenerId id = ev.AddListener([&] { log.push_back("lambda"); });
    ev.AddListener(&w1, &Window::OnClick);
    ev.AddListener(&w1, &Window::OnOther);
    ev.AddListener(&w2, &Window::OnClick);
    ev.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"lambda", "w1.OnClick", "w1.OnOther", "w2.OnClick"}));

    // The same member on another object, or another member on the same object, stays.
    EXPECT_TRUE(ev.RemoveListener(&w1, &Window::OnClick));
    // The first call took the entry out, so a repeat finds nothing and reports false; the id form
    // below behaves alike.
    EXPECT_FALSE(ev.RemoveListener(&w1, &Window::OnClick));
    EXPECT_TRUE(ev.RemoveListener(id));
    EXPECT_FALSE(ev.RemoveListener(id));
    log.clear();
    ev.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"w1.OnOther", "w2.OnClick"}));

    ev.RemoveAllListeners();
    EXPECT_EQ(ev.listenerCount(), 0u);
    log.clear();
    ev.Invoke();
    EXPECT_TRUE(log.empty());
}

TEST(UIEventTest, ChangesDuringInvokeApplyFromTheNextInvoke) {
    UIEvent ev;
    int first = 0, second = 0, added = 0;
    ev.AddListener([&] {
        ++first;
        // The list is emptied while it is being run, yet second still reaches 1 in this Invoke,
        // and the listener added next waits: added goes from 0 to 1 only on the second Invoke.
        ev.RemoveAllListeners();  // a click that closes its own window
        ev.AddListener([&] { ++added; });
    });
    ev.AddListener([&] { ++second; });
    ev.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(added, 0);
    ev.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 1);
}

class ButtonTest : public uitest::UITest {};

TEST_F(ButtonTest, InteractableGatesClicksFromCodeAndFromTaps) {
    Button* b = MakeButton("Btn", 100, 100, 200, 120);
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    // Press needs no pointer; together with the tap, which lands inside the 200 by 120 button, it
    // makes two clicks.
    b->Press();
    Tap(Screen(150, 150));
    EXPECT_EQ(clicks, 2);
    b->interactable = false;
    b->Press();
    Tap(Screen(150, 150));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(b->CurrentTint(), b->disabledTint);
}

}  // namespace
