// Loading tables by row class: resource names, typed columns, lookups, table order and
// the start-up routine that loads every table one after another.
#include <string>
#include <vector>

#include "base/Log.h"
#include "frame/CoDelegator.h"
#include "refdata/RefCEOSkill.h"
#include "refdata/RefDataMgr.h"
#include "refdata/RefFarm.h"
#include "refdata/RefFloor.h"
#include "refdata/RefProduceSpeed.h"
#include "refdata/RefShop.h"
#include "refdata/RefSpin.h"
#include "refdata/RefTipGuide.h"
#include "refdata/RefWorld.h"
#include "table_fixture.h"

namespace {

using RefDataLoading = TableFixture;

// The name is derived from the class name, with no separator between its words, and it is also the
// file name under refdata/. Renaming a row class therefore changes which asset it loads.
TEST_F(RefDataLoading, ResourceNamesDropRefAndLowerTheRest) {
    EXPECT_EQ(RefDataMgr::TableName<RefFloor>(), "floor");
    EXPECT_EQ(RefDataMgr::TableName<RefCEOSkill>(), "ceoskill");
    EXPECT_EQ(RefDataMgr::TableName<RefProduceSpeed>(), "producespeed");
    EXPECT_EQ(RefDataMgr::TableName<RefTipGuide>(), "tipguide");
}

TEST_F(RefDataLoading, FloorRowsKeepFileOrderAndReadUnlockTimeAsInteger) {
    // The first line is a description, the second holds the field names and rows start at the
    // third. The keys are deliberately unsorted, one UnlockTime is a fraction, and the last row
    // stops after three of six cells.
    WriteAsset("refdata/floor",
               "floors\n"
               "FloorID\tFactory\tGrindRate\tUnlockTime\tProductTypeID\tProductID\n"
               "12\t2\t7\t90\t1\t3\n"
               "3\t1\t5\t1.5\t2\t4\n"
               "7\t1\t6\n");
    // The load is complete when the call returns: no frame is run before the rows are read below.
    RefDataMgr::Instance().LoadGeneric(RefFloor::cacheMap);
    EXPECT_TRUE(base::Log::Contains("LoadTable:<floor> start ..."));
    EXPECT_TRUE(base::Log::Contains("LoadTable:<floor> end !!! cnt:3"));
    EXPECT_FALSE(base::Log::Contains(base::LogLevel::Error, "")) << "short rows and 1.5 are silent";
    EXPECT_EQ(RefDataMgr::LoadingCount(), 0);

    // Iteration follows the file, giving 12, 3, 7; a container sorted by key would give 3, 7, 12.
    std::vector<int> order;
    for (const RefFloor& f : RefFloor::cacheMap) order.push_back(f.FloorID);
    EXPECT_EQ(order, (std::vector<int>{12, 3, 7})) << "table order, not key order";

    const RefFloor* f12 = RefFloor::GetRef(12);
    ASSERT_NE(f12, nullptr);
    EXPECT_EQ(f12->Factory, 2);
    // The field is a float but its cell goes through the integer reader: "90" becomes 90.0 while
    // "1.5" becomes 0.
    EXPECT_EQ(f12->UnlockTime, 90.0f);
    EXPECT_EQ(f12->ProductID, 3);
    EXPECT_EQ(RefFloor::GetRef(3)->UnlockTime, 0.0f) << "1.5 is not an integer";
    EXPECT_EQ(RefFloor::GetRef(7)->ProductTypeID, 0);

    // A failed lookup logs an error besides returning null, so it has to come after the check that
    // loading wrote no errors.
    EXPECT_EQ(RefFloor::GetRef(99), nullptr);
    EXPECT_TRUE(base::Log::Contains(base::LogLevel::Error, "error RefFloor key:99"));
}

TEST_F(RefDataLoading, EnumColumnsAndLookupErrorsOfTheirOwn) {
    // The three rows spell the reward in lower case, in upper case and as the number 1, which is
    // Item.
    WriteAsset("refdata/spin",
               "spin\nIndex\tRewardType\tValue\tProbability\n1\tdiamond\t5\t10\n2\tCOIN\t60\t30\n3"
               "\t1\t1\t1\n");
    WriteAsset("refdata/farm",
               "farm\nIndex\tFarmID\tGrindRate\tFarmType\tMaxLv\tIconStr\tDesc\n1\t1\t1."
               "15\tarea2\t20\tbarn\tBarn\n");
    RefDataMgr::Instance().LoadGeneric(RefSpin::cacheMap);
    RefDataMgr::Instance().LoadGeneric(RefFarm::cacheMap);
    EXPECT_EQ(RefSpin::GetRef(1)->RewardType, RewardType::Diamond);
    EXPECT_EQ(RefSpin::GetRef(2)->RewardType, RewardType::Coin);
    EXPECT_EQ(RefSpin::GetRef(3)->RewardType, RewardType::Item);
    EXPECT_EQ(RefFarm::GetRef(1)->FarmType, FarmType::Area2);
    EXPECT_FLOAT_EQ(RefFarm::GetRef(1)->GrindRate, 1.15f);
    // The farm table words its lookup error with RefFarmAnimal, not with its class name. A message
    // built from the class name would fail the next check.
    EXPECT_EQ(RefFarm::GetRef(4), nullptr);
    EXPECT_TRUE(base::Log::Contains(base::LogLevel::Error, "error RefFarmAnimal key:4"));
}

TEST_F(RefDataLoading, MissingTableLogsAndLeavesLookupsFailing) {
    // The fixture's folder is fresh and nothing was written to it, so the world table does not
    // exist. The load still logs its end with a count of 0.
    RefDataMgr::Instance().LoadGeneric(RefWorld::cacheMap);
    EXPECT_TRUE(
        base::Log::Contains(base::LogLevel::Error, "Failed Load_RefData from refdata/world"));
    EXPECT_TRUE(base::Log::Contains("LoadTable:<world> end !!! cnt:0"));
    EXPECT_EQ(RefDataMgr::LoadingCount(), 0) << "a missing table still finishes its load";
    EXPECT_EQ(RefWorld::GetRef(99), nullptr);
    EXPECT_TRUE(base::Log::Contains(base::LogLevel::Error, "error RefWorld key:99"));
}

TEST_F(RefDataLoading, StartUpLoadsEveryTableInTheFixedOrderOneAtATime) {
    // Only the shop table is written. The other sixteen are missing when Init runs, which also
    // shows that a missing table does not stop the sequence.
    WriteAsset("refdata/shop",
               "shop\nItemId\tUnLockType\tItemType\tParam\tValue\tDesc\n1\tDiamond\tBoost\t20\t2\tx"
               "2 boost\n");
    RefDataMgr& mgr = RefDataMgr::Instance();
    // InitBasic makes the shop rows available at once, without a frame. The pointer taken from
    // them is kept to compare with the result of the second load.
    mgr.InitBasic();
    const RefShop* shop = RefShop::GetRef(1);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->ItemType, ItemType::Boost);
    EXPECT_EQ(shop->UnLockType, UnLockType::Diamond);

    // Drops the lines of the first shop load. Otherwise "shop" would appear twice in starts, and
    // the first line of the log would not be Init's own.
    base::Log::Clear();
    engine::RoutineHandle h = CoDelegator::Instance().Coroutine(mgr.Init());
    RunFrames(1);
    EXPECT_FALSE(h.done()) << "each table is waited for before the next starts";
    // The 40 further frames are an upper bound for the seventeen tables; the routine may finish
    // earlier.
    RunFrames(40);
    ASSERT_TRUE(h.done());

    std::vector<std::string> starts;
    for (const base::LogLine& l : base::Log::Lines()) {
        const std::string& t = l.text;
        // 11 is the length of "LoadTable:<". In "LoadTable:<map> start ..." the '>' is at index
        // 14, so 14 - 11 = 3 characters are taken: "map".
        if (t.rfind("LoadTable:<", 0) == 0 && t.find("> start ...") != std::string::npos)
            starts.push_back(t.substr(11, t.find('>') - 11));
    }
    EXPECT_EQ(starts,
              (std::vector<std::string>{"shop", "units", "world", "map", "floor", "producespeed",
                                        "spin", "mission", "ceo", "ceoskill", "boost", "tipgift",
                                        "tipguide", "tipnews", "farm", "upgrade", "achievement"}));
    EXPECT_EQ(base::Log::Lines().front().text, "RefDataMgr Init Start!!!");
    EXPECT_EQ(base::Log::Lines().back().text, "RefDataMgr Init End!!!");
    // The address must stay the same, because a pointer obtained before a reload is still in use
    // after it. The size of 1 shows that the row was not added a second time.
    EXPECT_EQ(RefShop::GetRef(1), shop) << "the second shop load overwrites the rows in place";
    EXPECT_EQ(RefShop::cacheMap.size(), 1u);
    EXPECT_EQ(shop->Desc, "x2 boost");
}

}  // namespace
