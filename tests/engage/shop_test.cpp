// The shop: unlock rules by type, payments, time warps, boosts and the bus round trip of
// an unlock.
#include <string>
#include <vector>

#include "base/Log.h"
#include "economy/currency/CurrencyMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "engage/shop/ShopMgr.h"
#include "engine/ui/Text.h"
#include "frame/LocalSave.h"
#include "frame/TimeMgr.h"
#include "progression/boosts/BoostMgr.h"
#include "refdata/RefBoost.h"
#include "refdata/RefShop.h"
#include "support/MsgRecorder.h"
#include "ui/WindowFixture.h"
#include "ui/framework/MsgTipWindow.h"

namespace {

// The window framework is up: purchases toast through the real toast window.
class ShopTest : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // The rows have to be in the tables before the managers' Init calls below, which work from
        // them.
        AddItem(1, UnLockType::Diamond, ItemType::TimeWarp, 10, 3600, "1 hour");
        AddItem(2, UnLockType::Diamond, ItemType::Boost, 20, 1, "Double Boost");
        AddItem(3, UnLockType::Gold, ItemType::TimeWarp, 500, 60, "1 minute");
        AddItem(4, UnLockType::Task, ItemType::TimeWarp, 7, 60, "task");
        AddItem(5, UnLockType::None, ItemType::Boost, 0, 1, "free boost");
        // 9 is no named unlock type; the row exists to reach the error path of CanUnLock.
        AddItem(6, static_cast<UnLockType>(9), ItemType::TimeWarp, 0, 60, "odd");
        RefBoost b;
        // This index is what a boost item's value refers to: items 2 and 5 carry the value 1 and
        // so start this half-hour boost.
        b.Index = 1;
        b.BoostType = BoostType::Boost_x2;
        b.Multiple = 2.0f;
        b.Time = 1800;
        RefBoost::cacheMap.Set(1, b);
        CurrencyMgr::Instance().Init();
        BoostMgr::Instance().Init();
        mgr().Init();
    }
    // The param is the price or threshold in the currency of the unlock type. The meaning of value
    // depends on the item type: seconds of income for a time warp, the index of a RefBoost row for
    // a boost.
    static void AddItem(int id, UnLockType unlock, ItemType type, int param, int value,
                        const char* desc) {
        RefShop r;
        r.ItemId = id;
        r.UnLockType = unlock;
        r.ItemType = type;
        r.Param = param;
        r.Value = value;
        r.Desc = desc;
        RefShop::cacheMap.Set(id, r);
    }
    static ShopMgr& mgr() { return ShopMgr::Instance(); }
    static CurrencyMgr& money() { return CurrencyMgr::Instance(); }
    // Dereferences without a check, and GetItemInfo returns null for an unknown id, so only the
    // ids 1 to 6 added above may be passed.
    static ShopItemInfo& Item(int id) { return *mgr().GetItemInfo(id); }
    // The toast on screen, "" when none is.
    static std::string Toast() {
        MsgTipWindow* t = MsgTipWindow::Instance();
        // The window must be open as well as present, so that text left in a closed toast does not
        // count as being on screen.
        return t && t->txtTitle && WindowMgr::Instance().IsOpen("MsgTipWindow") ? t->txtTitle->text
                                                                                : std::string();
    }
};

TEST_F(ShopTest, ItemsAreListedByTypeInTableOrder) {
    std::vector<int> warps, boosts;
    for (ShopItemInfo* i : mgr().GetTypeList(ItemType::TimeWarp))
        warps.push_back(i->refShop->ItemId);
    for (ShopItemInfo* i : mgr().GetTypeList(ItemType::Boost)) boosts.push_back(i->refShop->ItemId);
    EXPECT_EQ(warps, (std::vector<int>{1, 3, 4, 6}));
    EXPECT_EQ(boosts, (std::vector<int>{2, 5}));
    // A type without items gives an empty list, and an unknown id gives null; neither is an error
    // for the caller.
    EXPECT_TRUE(mgr().GetTypeList(static_cast<ItemType>(7)).empty());
    EXPECT_EQ(mgr().GetItemInfo(99), nullptr);
}

TEST_F(ShopTest, UnlockRulesByType) {
    struct Case {
        const char* name;
        int item;
        double gold, diamond;
        bool can;
    };
    // Both currencies compare inclusively: a price of 10 refuses 9 and accepts 10. The task and
    // unknown rows hold 1e9 of each currency to show that no balance can open them.
    const Case cases[] = {
        {"diamonds short by one", 1, 0, 9, false},
        {"diamonds just enough", 1, 0, 10, true},
        {"cash below the threshold", 3, 499, 0, false},
        {"cash at the threshold", 3, 500, 0, true},
        {"tasks are never complete", 4, 1e9, 1e9, false},
        {"free", 5, 0, 0, true},
        {"unknown unlock type", 6, 1e9, 1e9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        money().SetGold(c.gold);
        money().SetDiamond(c.diamond);
        EXPECT_EQ(Item(c.item).CanUnLock(), c.can);
    }
    EXPECT_TRUE(base::Log::Contains(base::LogLevel::Error, "not define type:9"));
}

TEST_F(ShopTest, ATimeWarpAtNoIncomeStillCostsItsDiamonds) {
    struct Case {
        double income;
        double cash;
        const char* toast;
    };
    // The warp pays 3600 seconds of income: 0.25 a second gives 900, no income gives 0. The price
    // is taken in both cases, 15 - 10 = 5.
    for (const Case& c : {Case{0, 0, "Get 0 Cash!"}, Case{0.25, 900, "Get 900 Cash!"}}) {
        SCOPED_TRACE(c.income);
        money().SetGold(0);
        money().SetDiamond(15);
        FactoryMgr::Instance().secondIncome = c.income;
        MsgRecorder rec({SendType::UnLockItemSuccess});
        ASSERT_TRUE(Item(1).CanUnLock());
        Item(1).UnLock();
        EXPECT_EQ(money().Diamond(), 5);
        EXPECT_EQ(money().Gold(), c.cash);
        EXPECT_EQ(Toast(), c.toast);
        ASSERT_EQ(rec.Count(SendType::UnLockItemSuccess), 1u);
        EXPECT_EQ(MsgArg<ShopItemState>(rec.log[0].args, 0), ShopItemState::Lock)
            << "a consumable stays locked";
        // No unlock is stored for a consumable, so it can be bought again.
        EXPECT_FALSE(LocalSave::HasKey("UnLockItemId1"));
    }
}

TEST_F(ShopTest, ABoostStartsAtOnceAndLengthensARunningTimer) {
    money().SetDiamond(100);
    const int64_t now = TimeMgr::Instance().GetTimeStamp(true);
    Item(2).UnLock();
    EXPECT_EQ(Toast(), "Get Double Boost Boost!");
    // Held by reference across both purchases, so the second one has to change this same timer for
    // the later check to hold.
    const BoostTimer& x2 = *BoostMgr::Instance().GetTimer(BoostType::Boost_x2);
    // TotalTime is the moment at which the boost ends, not a duration: the current timestamp plus
    // 1800 seconds.
    EXPECT_EQ(x2.TotalTime(), now + 1800);
    EXPECT_EQ(BoostMgr::Instance().GetInfo(1)->BoostBackpack(), 0) << "added and used at once";
    Item(2).UnLock();
    // The second purchase adds its 1800 seconds to the running end time instead of starting again
    // from now.
    EXPECT_EQ(x2.TotalTime(), now + 3600);
    // Two purchases at 20 each: 100 - 40 = 60.
    EXPECT_EQ(money().Diamond(), 60);
}

TEST_F(ShopTest, TryUnLockGoesThroughTheManager) {
    money().SetDiamond(12);
    // 12 diamonds pay for one warp at 10. The 2 that remain are too few, so the second attempt
    // fails and takes nothing.
    EXPECT_EQ(Item(1).TryUnLockItem(), UnLockItemResult::Success);
    EXPECT_EQ(money().Diamond(), 2) << "the manager paid on TryUnLockItem";
    EXPECT_EQ(Item(1).TryUnLockItem(), UnLockItemResult::Fail);
    EXPECT_EQ(money().Diamond(), 2);

    // Called on the manager directly, both refusals show up as log errors: 99 is not in the table,
    // and item 1 costs more than the 2 diamonds left.
    mgr().TryUnLockItem(99);
    mgr().TryUnLockItem(1);
    EXPECT_TRUE(base::Log::Contains(base::LogLevel::Error, "iteminfo is null:99"));
    EXPECT_TRUE(base::Log::Contains(base::LogLevel::Error, "Condition is Fail:1"));
    EXPECT_EQ(money().Diamond(), 2);
}

TEST_F(ShopTest, TheItemInUseIsStoredAndAnnounced) {
    MsgRecorder rec({SendType::UseItemChange});
    mgr().SetUseItemId(3);
    EXPECT_EQ(LocalSave::GetInt("UseItemID"), 3);
    ASSERT_EQ(rec.Count(SendType::UseItemChange), 1u);
    EXPECT_EQ(MsgArg<int>(rec.log[0].args, 0), 3);
    // Refresh brings the item's own state in line with the id in use; the result of TryUnLockItem
    // below depends on that state.
    Item(3).Refresh();
    EXPECT_EQ(Item(3).itemState, ShopItemState::InUse);
    EXPECT_EQ(Item(3).TryUnLockItem(), UnLockItemResult::Unlocked) << "only locked items unlock";
}

}  // namespace
