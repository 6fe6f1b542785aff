// The purchase wait window: each answer's text and outcome, the close button that comes with
// an answer or after five seconds without one, and the callback it hands the outcome to.
#include <optional>
#include <string>

#include "engage/EngageWindowFixture.h"

namespace {

class IAPWaitWindowTest : public EngageWindowTest {
  protected:
    // Opens the window with a callback that records what it was given.
    void OpenWaiting() {
        answer.reset();
        calls = 0;
        IAPWaitWindow::ShowWindow([this](bool ok) {
            answer = ok;
            ++calls;
        });
        ASSERT_TRUE(IsOpen("IAPWaitWindow"));
    }
    void Close() {
        Press("IAPWaitWindow/BG/btnClose");
        RunSeconds(0.3f);
        EXPECT_FALSE(IsOpen("IAPWaitWindow"));
    }
    std::optional<bool> answer;
    int calls = 0;
};

TEST_F(IAPWaitWindowTest, EachAnswerShowsItsTextAndOK) {
    struct Case {
        const char* name;
        SendType type;
        std::optional<bool> arg;
        const char* text;
        bool success;
    };
    const Case cases[] = {
        {"bought", SendType::PurchaseSuccess, std::nullopt, "Purchase successful", true},
        {"failed", SendType::PurchaseFail, std::nullopt, "Purchase failed", false},
        {"restored", SendType::PurchaseRestoreResult, true, "Purchases restored", true},
        {"not restored", SendType::PurchaseRestoreResult, false, "Restore failed", false},
        {"saved", SendType::SaveCloudData, std::nullopt, "Game saved", true},
        {"loaded", SendType::LoadCloudData, std::nullopt, "Game loaded", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWaiting();
        EXPECT_EQ(TextAt("IAPWaitWindow/BG/txtDesc"), "Waiting...");
        EXPECT_FALSE(Active("IAPWaitWindow/BG/btnClose"));
        if (c.type == SendType::PurchaseSuccess || c.type == SendType::PurchaseFail)
            Send::SendMsg(c.type, std::string("iap1"));
        else if (c.arg)
            Send::SendMsg(c.type, *c.arg);
        else
            Send::SendMsg(c.type);
        EXPECT_EQ(TextAt("IAPWaitWindow/BG/txtDesc"), c.text);
        EXPECT_TRUE(Active("IAPWaitWindow/BG/btnClose"));
        EXPECT_EQ(TextAt("IAPWaitWindow/BG/btnClose/Text"), "OK");
        // The answer cancels the five-second fallback: the label stays "OK".
        RunSeconds(5.5f);
        EXPECT_EQ(TextAt("IAPWaitWindow/BG/btnClose/Text"), "OK");
        EXPECT_EQ(calls, 0);
        Close();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(answer, c.success);
    }
}

TEST_F(IAPWaitWindowTest, WithoutAnAnswerCloseComesAfterFiveSecondsAndReportsFailure) {
    OpenWaiting();
    RunSeconds(IAPWaitWindow::kCloseDelay - 0.2f);
    EXPECT_FALSE(Active("IAPWaitWindow/BG/btnClose"));
    RunSeconds(0.4f);
    ASSERT_TRUE(Active("IAPWaitWindow/BG/btnClose"));
    EXPECT_EQ(TextAt("IAPWaitWindow/BG/btnClose/Text"), "Close");
    EXPECT_EQ(TextAt("IAPWaitWindow/BG/txtDesc"), "Waiting...");
    Close();
    EXPECT_EQ(answer, false);

    // Closed, the window no longer listens, and a later opening starts over.
    Send::SendMsg(SendType::PurchaseSuccess, std::string("iap1"));
    EXPECT_EQ(calls, 1);
    OpenWaiting();
    EXPECT_EQ(TextAt("IAPWaitWindow/BG/txtDesc"), "Waiting...");
    EXPECT_FALSE(Active("IAPWaitWindow/BG/btnClose"));
    EXPECT_FALSE(IAPWaitWindow::Instance()->isSuccess);
}

TEST_F(IAPWaitWindowTest, ARestoreWithNothingOwnedReportsSuccess) {
    // The settings window's way in: the window by name (no callback), then the restore,
    // which the store answers a little later.
    Mgr().OpenWindow("IAPWaitWindow");
    IAPManager::Instance().RestorePurchase();
    EXPECT_EQ(TextAt("IAPWaitWindow/BG/txtDesc"), "Waiting...");
    RunFrames(3);
    EXPECT_EQ(TextAt("IAPWaitWindow/BG/txtDesc"), "Purchases restored");
    EXPECT_TRUE(IAPWaitWindow::Instance()->isSuccess);
    Close();
}

}  // namespace
