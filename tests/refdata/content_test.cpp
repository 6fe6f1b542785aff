// The packaged tables: every one loads without an error line, and the tables agree with
// each other where the game joins them.
#include <set>
#include <sstream>
#include <string>

#include "base/Log.h"
#include "base/NetParse.h"
#include "frame/CoDelegator.h"
#include "refdata/RefAchievement.h"
#include "refdata/RefBoost.h"
#include "refdata/RefCEO.h"
#include "refdata/RefCEOSkill.h"
#include "refdata/RefDataMgr.h"
#include "refdata/RefFarm.h"
#include "refdata/RefFloor.h"
#include "refdata/RefMap.h"
#include "refdata/RefMission.h"
#include "refdata/RefProduceSpeed.h"
#include "refdata/RefShop.h"
#include "refdata/RefSpin.h"
#include "refdata/RefTipGift.h"
#include "refdata/RefTipGuide.h"
#include "refdata/RefTipNews.h"
#include "refdata/RefUnits.h"
#include "refdata/RefUpgrade.h"
#include "refdata/RefWorld.h"
#include "support/GameTest.h"

namespace {

// Each test runs against the tables as the game's own start-up path loads them: SetUp calls
// InitBasic, then drives the Init routine frame by frame until it is done. The tests then read the
// static cacheMap of the row classes and follow references from one table into another by key, by
// factory range or by a composed product text. They only read the caches, so the fixture needs no
// clean-up of its own. Most of them loop over rows and would pass on an empty table, which is why
// one test asks for rows in the tables.
class PackagedTables : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        RefDataMgr::Instance().InitBasic();
        engine::RoutineHandle h = CoDelegator::Instance().Coroutine(RefDataMgr::Instance().Init());
        // Init advances only while frames run. The limit of 100 turns a load that never finishes
        // into a failure at the assertion below instead of an endless loop.
        for (int i = 0; i < 100 && !h.done(); ++i) RunFrames(1);
        // A fatal failure in SetUp keeps the test body from running, so no test judges half-loaded
        // tables.
        ASSERT_TRUE(h.done());
    }

    // Both ends of the range belong to the world. With overlapping ranges the first world in table
    // order is returned, so an overlap goes unnoticed here. The result points into the cache and
    // is null when no range holds the factory.
    static const RefWorld* WorldOf(int factory) {
        for (const RefWorld& w : RefWorld::cacheMap)
            if (factory >= w.StartFactory && factory <= w.EndFactory) return &w;
        return nullptr;
    }
};

TEST_F(PackagedTables, LoadWithoutAnyErrorAndNoTableIsEmpty) {
    // The lines read here were logged during SetUp, so the log must not be cleared before this
    // loop. A malformed integer cell does not show up: GetInt turns it into 0 without a message.
    for (const base::LogLine& l : base::Log::Lines())
        EXPECT_NE(l.level, base::LogLevel::Error) << l.text;
    EXPECT_FALSE(RefShop::cacheMap.empty());
    EXPECT_FALSE(RefUnits::cacheMap.empty());
    EXPECT_FALSE(RefWorld::cacheMap.empty());
    EXPECT_FALSE(RefMap::cacheMap.empty());
    EXPECT_FALSE(RefFloor::cacheMap.empty());
    EXPECT_FALSE(RefProduceSpeed::cacheMap.empty());
    EXPECT_FALSE(RefSpin::cacheMap.empty());
    EXPECT_FALSE(RefMission::cacheMap.empty());
    EXPECT_FALSE(RefCEO::cacheMap.empty());
    EXPECT_FALSE(RefCEOSkill::cacheMap.empty());
    EXPECT_FALSE(RefBoost::cacheMap.empty());
    EXPECT_FALSE(RefTipGift::cacheMap.empty());
    EXPECT_FALSE(RefTipGuide::cacheMap.empty());
    EXPECT_FALSE(RefTipNews::cacheMap.empty());
    EXPECT_FALSE(RefFarm::cacheMap.empty());
    EXPECT_FALSE(RefUpgrade::cacheMap.empty());
    EXPECT_FALSE(RefAchievement::cacheMap.empty());
}

TEST_F(PackagedTables, ManagerSkillsExist) {
    for (const RefCEO& ceo : RefCEO::cacheMap) {
        // Skills is a comma-separated list: "3,5" yields the parts "3" and "5". An empty text
        // yields no part at all, which leaves count at 0 for the check after the loop.
        std::stringstream ss(ceo.Skills);
        std::string part;
        int count = 0;
        while (std::getline(ss, part, ',')) {
            int skill = 0;
            // A part that is no integer ends the whole test, since there is no number to look up.
            // An unknown skill only records a failure and the loop goes on.
            ASSERT_TRUE(base::TryParseInt(part, skill))
                << "manager " << ceo.Index << " skill text " << part;
            EXPECT_TRUE(RefCEOSkill::cacheMap.Contains(skill))
                << "manager " << ceo.Index << " skill " << skill;
            ++count;
        }
        EXPECT_GE(count, 1) << "manager " << ceo.Index << " has no skill";
    }
}

TEST_F(PackagedTables, ShopBoostItemsPointAtBoostRows) {
    for (const RefShop& item : RefShop::cacheMap) {
        // Value is taken as a RefBoost key for Boost items only; the Value of other item types is
        // not checked.
        if (item.ItemType != ItemType::Boost) continue;
        EXPECT_TRUE(RefBoost::cacheMap.Contains(item.Value))
            << "shop item " << item.ItemId << " boost " << item.Value;
    }
}

TEST_F(PackagedTables, ResearchAndAchievementWorldsExist) {
    for (const RefUpgrade& u : RefUpgrade::cacheMap) {
        // World 0 needs no row in RefWorld when the research is Epic. For the other upgrade types
        // 0 is looked up like any other world.
        const bool anyWorld = u.WorldID == 0 && u.UpgradeType == UpgradeType::Epic;
        EXPECT_TRUE(anyWorld || RefWorld::cacheMap.Contains(u.WorldID))
            << "research " << u.Index << " world " << u.WorldID;
    }
    for (const RefAchievement& a : RefAchievement::cacheMap)
        EXPECT_TRUE(RefWorld::cacheMap.Contains(a.WorldID))
            << "achievement " << a.Index << " world " << a.WorldID;
}

TEST_F(PackagedTables, AchievementProductsAreMadeInTheirWorld) {
    for (const RefAchievement& a : RefAchievement::cacheMap) {
        // The text "0" stands for an achievement without a product, so there is nothing to find.
        if (a.ProductID == "0") continue;
        const RefWorld* world = RefWorld::cacheMap.Find(a.WorldID);
        if (!world) continue;  // reported by the world check
        bool made = false;
        // A floor carries its product as two numbers, the achievement as one text. Type 2 and
        // product 4 become "2_4", and the separator keeps 1 and 12 ("1_12") apart from 11 and 2
        // ("11_2"). The comparison is textual, so a leading zero in the achievement cell would not
        // match.
        for (const RefFloor& f : RefFloor::cacheMap)
            if (f.Factory >= world->StartFactory && f.Factory <= world->EndFactory &&
                a.ProductID == std::to_string(f.ProductTypeID) + "_" + std::to_string(f.ProductID))
                made = true;
        EXPECT_TRUE(made) << "achievement " << a.Index << " product " << a.ProductID
                          << " is not made in world " << a.WorldID;
    }
}

TEST_F(PackagedTables, FactoriesHaveMapsAndWorldsCoverFactoriesOneToTwentyFive) {
    for (const RefFloor& f : RefFloor::cacheMap)
        EXPECT_TRUE(RefMap::cacheMap.Contains(f.Factory))
            << "floor " << f.FloorID << " factory " << f.Factory;
    // The first loop covers only factories that have floors; this one demands a world and a map
    // row for each number from 1 to 25, with or without floors.
    for (int factory = 1; factory <= 25; ++factory) {
        EXPECT_NE(WorldOf(factory), nullptr) << "factory " << factory << " belongs to no world";
        EXPECT_TRUE(RefMap::cacheMap.Contains(factory))
            << "factory " << factory << " has no map row";
    }
}

TEST_F(PackagedTables, UnitsGiveASuffixUpToOneE250) {
    // Amounts are shown with k = number of divisions by 1000 until below 1000; k needs
    // row k - 1 and more than k rows. 1e250 takes k = 83.
    int k = 0;
    // 82 divisions leave about 1e4, still too large, and the 83rd leaves about 10. Both are far
    // from 1000, so rounding in the divisions cannot change the count.
    for (double v = 1e250; v >= 1000.0; v /= 1000.0) ++k;
    ASSERT_EQ(k, 83);
    EXPECT_GT(RefUnits::cacheMap.size(), static_cast<size_t>(k));
    std::set<std::string> seen;
    for (int i = 0; i < k; ++i) {
        const RefUnits* u = RefUnits::cacheMap.Find(i);
        ASSERT_NE(u, nullptr) << "no units row " << i;
        EXPECT_FALSE(u->Part.empty()) << "units row " << i;
        // insert reports false for a suffix already seen. Two rows with the same suffix would make
        // amounts of different size read alike.
        EXPECT_TRUE(seen.insert(u->Part).second) << "suffix " << u->Part << " repeats at row " << i;
    }
}

}  // namespace
