/*
 * These tests fix the delivery rules of the static message hub. Listeners append their name to one
 * shared log as they are called, so comparing the log checks who was called, how often and in what
 * order. A handler is identified by message type, member function and target object together. The
 * later tests change the registrations, send again or throw from inside a handler, and the last
 * one checks the types that arguments have on arrival.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/Send.h"
#include "support/GameTest.h"

namespace {
// Shared by all listeners of a test, so that calls to different objects end up in one sequence.
std::vector<std::string> calls;

// A listener whose fields script what it does while a message is being delivered. It logs itself
// first, so the call is on record even when the handler then throws.
struct Listener {
    std::string name;
    Listener* toUnregister = nullptr;
    Listener* toRegister = nullptr;
    bool sendNested = false;
    bool throwIt = false;
    void OnGold(const MsgArgs& args) {
        calls.push_back(name + ":" + std::to_string(args.size()));
        if (toUnregister) Send::Unlisten<&Listener::OnGold>(SendType::GoldChange, toUnregister);
        if (toRegister) Send::Listen<&Listener::OnGold>(SendType::GoldChange, toRegister);
        if (sendNested) {
            // Cleared before sending, so the nested message goes out once and the next GoldChange
            // does not repeat it.
            sendNested = false;
            Send::SendMsg(SendType::DiamondChange);
        }
        if (throwIt) throw std::runtime_error("boom");
    }
    void OnDiamond(const MsgArgs&) { calls.push_back(name + ":diamond"); }
};

class SendTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The log outlives a single test, so entries of the test before would otherwise show up in
        // the comparisons.
        calls.clear();
    }
};
}  // namespace

TEST_F(SendTest, SameTargetAndHandlerRegistersOnceAndUnregistersCompletely) {
    Listener a{"a"};
    Send::Listen<&Listener::OnGold>(SendType::GoldChange, &a);
    Send::Listen<&Listener::OnGold>(SendType::GoldChange, &a);
    Send::SendMsg(SendType::GoldChange, 1.0, 2.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:2"}));
    // One Unlisten is enough after two Listen calls, because the second call added nothing. The
    // log stays at one entry after the next send.
    Send::Unlisten<&Listener::OnGold>(SendType::GoldChange, &a);
    Send::SendMsg(SendType::GoldChange, 1.0, 2.0);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(SendTest, TwoObjectsOfOneClassAreCalledInRegistrationOrder) {
    Listener a{"a"}, b{"b"};
    // b goes first although a is declared first, so the expected order can come only from
    // registration.
    Send::Listen<&Listener::OnGold>(SendType::GoldChange, &b);
    Send::Listen<&Listener::OnGold>(SendType::GoldChange, &a);
    Send::SendMsg(SendType::GoldChange);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:0", "a:0"})) << "an empty message passes an empty list";
}

TEST_F(SendTest, ChangesDuringDispatchApplyFromTheNextSend) {
    Listener a{"a"}, b{"b"}, c{"c"};
    a.toUnregister = &b;  // b comes later in the copy: still called this time
    a.toRegister = &c;    // registered during dispatch: not called this time
    Send::Listen<&Listener::OnGold>(SendType::GoldChange, &a);
    Send::Listen<&Listener::OnGold>(SendType::GoldChange, &b);
    Send::SendMsg(SendType::GoldChange);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:0", "b:0"}));
    calls.clear();
    // Without this the second send would ask for the same removal and registration again. Now it
    // only shows the list as the first send left it: b gone, c at the end.
    a.toUnregister = a.toRegister = nullptr;
    Send::SendMsg(SendType::GoldChange);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:0", "c:0"}));
}

TEST_F(SendTest, NestedSendIsDeliveredDepthFirstAndAThrowSkipsTheRest) {
    Listener a{"a"}, b{"b"}, d{"d"};
    a.sendNested = true;
    Send::Listen<&Listener::OnGold>(SendType::GoldChange, &a);
    Send::Listen<&Listener::OnGold>(SendType::GoldChange, &b);
    Send::Listen<&Listener::OnDiamond>(SendType::DiamondChange, &d);
    Send::SendMsg(SendType::GoldChange);
    // The nested message is finished before the outer one moves on, so d stands between a and b.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:0", "d:diamond", "b:0"}));
    calls.clear();
    a.throwIt = true;
    // The exception leaves SendMsg itself, and b, which is next in line, is not called.
    EXPECT_THROW(Send::SendMsg(SendType::GoldChange), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:0"}));
}

TEST_F(SendTest, ArgumentsKeepTheirExactTypes) {
    struct Reader {
        void On(const MsgArgs& args) {
            // Arguments travel as std::any, which gives a value back only under its exact type.
            // The int 3 is therefore not readable as a double, and the int64_t has to be asked for
            // as such. The string literal arrives as a std::string.
            EXPECT_EQ(MsgArg<int>(args, 0), 3);
            EXPECT_EQ(MsgArg<int64_t>(args, 1), int64_t{300});
            EXPECT_EQ(MsgArg<std::string>(args, 2), "ShopWindow");
            EXPECT_THROW(MsgArg<double>(args, 0), std::bad_any_cast);
            ++seen;
        }
        int seen = 0;
    } r;
    Send::Listen<&Reader::On>(SendType::ShowTopClose, &r);
    Send::SendMsg(SendType::ShowTopClose, 3, int64_t{300}, "ShopWindow");
    // The checks sit inside the handler and would pass unnoticed if it were never called; the
    // counter proves that it ran.
    EXPECT_EQ(r.seen, 1);
}
