// The toast: shown 1.5 s of game time, then the "Close" animation and a close 0.5 s later;
// a second message only replaces the text; the close button starts the close at once but
// does nothing once closing has begun.
#include <gtest/gtest.h>

#include "engine/animation/AnimatorController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/WindowFixture.h"
#include "ui/framework/MsgTipWindow.h"

namespace {

class MsgTipTest : public WindowFixture {
  protected:
    static MsgTipWindow& Tip() { return *MsgTipWindow::Instance(); }
    static bool Open() { return WindowMgr::Instance().IsOpen("MsgTipWindow"); }
    static bool Closing() { return Tip().coDelay.valid(); }
    // Frames of 1/60 s until the toast starts closing; -1 if it does not within 5 s.
    static int FramesUntilClosing() {
        for (int i = 1; i <= 300; ++i) {
            RunFrames(1);
            if (Closing()) return i;
        }
        return -1;
    }
    static int FramesUntilClosed() {
        for (int i = 1; i <= 300; ++i) {
            RunFrames(1);
            if (!Open()) return i;
        }
        return -1;
    }
};

TEST_F(MsgTipTest, ShowsFormattedTextForOneAndAHalfSecondsThenClosesHalfASecondLater) {
    MsgTipWindow::ShowTip("Get {0} Cash!", {250});
    ASSERT_NE(MsgTipWindow::Instance(), nullptr);
    EXPECT_TRUE(Open());
    EXPECT_EQ(Tip().txtTitle->text, "Get 250 Cash!");
    EXPECT_TRUE(Tip().m_anim->IsInState("Open"));

    const int shown = FramesUntilClosing();
    EXPECT_NEAR(shown, 90, 1);  // 1.5 s
    RunFrames(1);
    EXPECT_TRUE(Tip().m_anim->IsInState("Close"));
    EXPECT_TRUE(Open());
    const int closing = FramesUntilClosed();
    EXPECT_NEAR(closing + 1, 30, 1);  // 0.5 s
    EXPECT_FALSE(Tip().node()->activeSelf());
    EXPECT_FALSE(Closing());
}

TEST_F(MsgTipTest, TextWithoutArgumentsIsShownAsItIs) {
    MsgTipWindow::ShowTip("100% {sweet}");
    EXPECT_EQ(Tip().txtTitle->text, "100% {sweet}");
}

TEST_F(MsgTipTest, ASecondMessageOnlyReplacesTheText) {
    MsgTipWindow::ShowTip("first");
    RunSeconds(1.0f);
    MsgTipWindow::ShowTip("second");
    EXPECT_EQ(Tip().txtTitle->text, "second");
    // The timer goes on from the first message: closing starts half a second later.
    EXPECT_NEAR(FramesUntilClosing(), 30, 1);
}

TEST_F(MsgTipTest, ReopeningReplaysTheOpeningAnimation) {
    MsgTipWindow::ShowTip("one");
    FramesUntilClosed();
    MsgTipWindow::ShowTip("two");
    EXPECT_TRUE(Tip().m_anim->IsInState("Open"));
    EXPECT_FLOAT_EQ(Tip().curTime, 0.0f);
    EXPECT_NEAR(FramesUntilClosing(), 90, 1);
}

TEST_F(MsgTipTest, CloseButtonStartsClosingButIsIgnoredWhileClosing) {
    MsgTipWindow::ShowTip("tap me");
    RunSeconds(0.5f);
    Tip().btnClose->Press();
    EXPECT_EQ(FramesUntilClosing(), 1);

    // Already closing: more presses change nothing, it closes on schedule.
    RunFrames(10);
    Tip().btnClose->Press();
    Tip().btnClose->Press();
    EXPECT_FLOAT_EQ(Tip().curTime, 0.0f);
    EXPECT_NEAR(FramesUntilClosed() + 10, 30, 1);
}

TEST_F(MsgTipTest, TheToastSitsInTheTipsLayerAndEscapeLeavesIt) {
    MsgTipWindow::ShowTip("hello");
    EXPECT_EQ(Tip().node()->parent(), UIRootTwoD::Instance()->tipCanvas);
    KeyFrame("Escape");
    EXPECT_TRUE(Open());
}

}  // namespace
