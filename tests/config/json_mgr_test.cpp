// Where configuration values come from: built-in values, then the values the last run
// stored, then the document's defaults, then the values of the player's A/B group.
#include <string>

#include "base/Log.h"
#include "base/Paths.h"
#include "base/Random.h"
#include "config/JsonMgr.h"
#include "engine/core/Lifetime.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Analytics.h"
#include "frame/LocalSave.h"
#include "support/GameTest.h"

namespace {

// Mgr and Info fetch the instance anew on each call. NextRun destroys the singletons, so a
// reference kept across it would dangle.
class JsonConfig : public GameTest {
  protected:
    static JsonMgr& Mgr() { return JsonMgr::Instance(); }
    static const JsonInfo& Info() { return JsonMgr::Instance().GetJsonInfo(); }
    // Reads the store directly, past JsonMgr, and returns a visible marker when the key is
    // missing.
    static std::string Stored(const std::string& key) {
        return engine::Prefs::Get().GetString(key, "<none>");
    }
    // The next start on the same store: every singleton is made again, the store stays.
    static void NextRun() {
        // The old instances have to go before Init runs; otherwise Instance would return the
        // manager that still holds the previous run's values. Tests that need a remote group name
        // set it again afterwards.
        engine::Lifetime::TearDownAll();
        JsonMgr::Instance().Init();
    }
};

// The groups touch different flags, so the flags alone show which group was applied. A share of
// 100 admits every draw from 0 to 99, which takes chance out of the tests that use this document.
constexpr const char* kTwoGroups = R"({
  "DefaultValues": {"AB_test_users": 100, "tip_enable": true, "panel_size": 3},
  "ABtests": {
    "A": {"tip_enable": false},
    "B": {"floor_card_enable": false, "new_balance": false}
  }
})";

TEST_F(JsonConfig, FirstStartAppliesAndStoresTheBuiltInValues) {
    Mgr().Init();
    EXPECT_EQ(Info().AB_test_users, 100.0f);
    EXPECT_TRUE(Info().floor_card_enable);
    EXPECT_FALSE(Info().new_prestige_enable);
    EXPECT_FALSE(Info().check_internet);
    // Going through Fields covers every listed setting, so a new one that is not stored at the
    // first start fails here under its own name.
    for (const JsonInfo::Field& f : JsonInfo::Fields())
        EXPECT_NE(Stored("DefaultValues." + std::string(f.name) + "_CurKey"), "<none>") << f.name;
    EXPECT_EQ(Stored("DefaultValues.AB_test_users_CurKey"), "100");
    // Built-in bools are stored in lower case, while values from a document are stored as "True"
    // or "False". Reading them back must accept both.
    EXPECT_EQ(Stored("DefaultValues.new_prestige_enable_CurKey"), "false");
    EXPECT_EQ(Mgr().JoinABTName(), "");
    EXPECT_EQ(JsonMgr::GetSaveKey("DefaultValues.tip_enable"), "DefaultValues.tip_enable_CurKey");
}

TEST_F(JsonConfig, DocumentDefaultIsStoredAsTextAndReadBackAtTheNextStart) {
    Mgr().Init();
    // The document has no group section. That is worth a warning, but its defaults are still
    // applied and stored.
    Mgr().ReadyJson(R"({"DefaultValues": {"new_balance": false, "AB_test_users": 100.5}})");
    EXPECT_FALSE(Info().new_balance);
    EXPECT_EQ(Stored("DefaultValues.new_balance_CurKey"), "False");
    EXPECT_EQ(Stored("DefaultValues.AB_test_users_CurKey"), "100.5");
    EXPECT_TRUE(base::Log::Contains(base::LogLevel::Warning, "JSON:Not Found---ABtests"));

    // No document is read after this restart, so the values checked next can only have come from
    // the store.
    NextRun();
    EXPECT_FALSE(Info().new_balance) << "before any document is read";
    EXPECT_FLOAT_EQ(Info().AB_test_users, 100.5f);
}

TEST_F(JsonConfig, StoredValuesOverrideBuiltInValuesAndDocumentOverridesStored) {
    // The store is filled before Init because that is where stored values replace the built-in
    // ones.
    LocalSave::SetString("DefaultValues.tip_enable_CurKey", "False");
    LocalSave::SetString("DefaultValues.farm_build_enable_CurKey", "False");
    Mgr().Init();
    EXPECT_FALSE(Info().tip_enable);
    EXPECT_FALSE(Info().farm_build_enable);
    Mgr().ReadyJson(R"({"DefaultValues": {"tip_enable": true}})");
    EXPECT_TRUE(Info().tip_enable);
    EXPECT_FALSE(Info().farm_build_enable)
        << "what the document does not name keeps its stored value";
}

TEST_F(JsonConfig, JoinsTheGroupTheAnalyticsServiceNames) {
    Mgr().Init();
    // The group name must be known before ReadyJson, since the decision to join is made while the
    // document is read.
    engine::Analytics::Get().SetRemoteValue("JoinPanel", "B");
    Mgr().ReadyJson(kTwoGroups);
    EXPECT_EQ(Mgr().JoinABTName(), "ABtests.B");
    // The full path is stored, not just "B", and later starts use it to find the group again.
    EXPECT_EQ(Stored("JoinABTName"), "ABtests.B");
    EXPECT_FALSE(Info().floor_card_enable);
    EXPECT_FALSE(Info().new_balance);
    EXPECT_TRUE(Info().tip_enable) << "group A is not applied";
    EXPECT_EQ(Stored("DefaultValues.floor_card_enable_CurKey"), "False")
        << "group values are stored as defaults";
    EXPECT_EQ(engine::Analytics::Get().eventCount(), 1u);
    EXPECT_EQ(engine::Analytics::Get().lastEventName(),
              "JoinPanel:" + base::Paths::Version() + ":B");
    EXPECT_TRUE(base::Log::Contains("【JoinPanel_ABtests.B_Panel】"));
    EXPECT_FALSE(base::Log::Contains(base::LogLevel::Error, "")) << "panel_size is ignored quietly";

    NextRun();
    EXPECT_FALSE(Info().floor_card_enable) << "the group's values are the stored values now";
}

TEST_F(JsonConfig, AlreadyJoinedGroupIsReappliedWithoutAnEvent) {
    LocalSave::SetString("JoinABTName", "ABtests.B");
    Mgr().Init();
    // The service now names the other group on purpose: the stored choice has to win, and since
    // nobody joins, no event is sent.
    engine::Analytics::Get().SetRemoteValue("JoinPanel", "A");
    Mgr().ReadyJson(kTwoGroups);
    EXPECT_EQ(Mgr().JoinABTName(), "ABtests.B");
    EXPECT_FALSE(Info().floor_card_enable);
    EXPECT_TRUE(Info().tip_enable);
    EXPECT_EQ(engine::Analytics::Get().eventCount(), 0u);
}

TEST_F(JsonConfig, GroupThatLeftTheDocumentLeavesOnlyTheDefaults) {
    // A stored name without a matching section must neither be replaced by the remote group nor
    // change any flag.
    LocalSave::SetString("JoinABTName", "ABtests.Gone");
    Mgr().Init();
    engine::Analytics::Get().SetRemoteValue("JoinPanel", "B");
    Mgr().ReadyJson(kTwoGroups);
    EXPECT_EQ(Mgr().JoinABTName(), "ABtests.Gone") << "a player never changes group";
    EXPECT_TRUE(Info().floor_card_enable);
    EXPECT_EQ(engine::Analytics::Get().eventCount(), 0u);
}

TEST_F(JsonConfig, NoRemoteGroupNameLeavesThePlayerUndecided) {
    Mgr().Init();
    Mgr().ReadyJson(kTwoGroups);
    EXPECT_EQ(Mgr().JoinABTName(), "");
    // Nothing is stored for an undecided player, which is what allows the second read to join. A
    // refused player gets "Null" instead.
    EXPECT_EQ(Stored("JoinABTName"), "<none>");
    engine::Analytics::Get().SetRemoteValue("JoinPanel", "A");
    Mgr().ReadyJson(kTwoGroups);
    EXPECT_EQ(Mgr().JoinABTName(), "ABtests.A") << "a later read may still join";
}

TEST_F(JsonConfig, NobodyAllowedMarksThePlayerNullForGood) {
    Mgr().Init();
    // A share of 0 refuses everyone, because even the lowest draw, 0, needs a share of at least 1.
    engine::Analytics::Get().SetRemoteValue("JoinPanel", "B");
    Mgr().ReadyJson(
        R"({"DefaultValues": {"AB_test_users": 0}, "ABtests": {"B": {"floor_card_enable": false}}})");
    EXPECT_EQ(Mgr().JoinABTName(), "Null");
    // "Null" is ordinary text kept as the decision. It differs from the empty name, which means
    // undecided, so later documents do not draw again.
    EXPECT_EQ(Stored("JoinABTName"), "Null");
    EXPECT_TRUE(base::Log::Contains("can't Join"));
    EXPECT_TRUE(Info().floor_card_enable);

    NextRun();
    engine::Analytics::Get().SetRemoteValue("JoinPanel", "B");
    Mgr().ReadyJson(kTwoGroups);  // everybody allowed now
    EXPECT_EQ(Mgr().JoinABTName(), "Null");
    EXPECT_TRUE(Info().floor_card_enable);
    EXPECT_EQ(engine::Analytics::Get().eventCount(), 0u);
}

TEST_F(JsonConfig, PercentageDrawLetsInExactlyTheDrawsBelowTheShare) {
    // The draw r (0..99) lets the player in when AB_test_users >= r + 1.
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        // The first seeding only reveals which number the generator will draw. Seeding again right
        // before ReadyJson makes the manager draw that same number, provided it takes no other
        // random number first.
        base::Random::Seed(seed);
        const int r = base::Random::Range(0, 100);
        // Tests both sides of the limit. With a draw of 40, a share of 40 fails since 40 is less
        // than 41, and a share of 41 joins.
        for (const int share : {r, r + 1}) {
            // The store is wiped before the restart, or the decision made for the previous share
            // would be loaded and no draw would take place.
            engine::Prefs::Get().DeleteAll();
            NextRun();
            engine::Analytics::Get().SetRemoteValue("JoinPanel", "B");
            base::Random::Seed(seed);
            Mgr().ReadyJson(R"({"DefaultValues": {"AB_test_users": )" + std::to_string(share) +
                            R"(}, "ABtests": {"B": {"tip_enable": false}}})");
            EXPECT_EQ(Mgr().JoinABTName(), share == r ? "Null" : "ABtests.B")
                << "draw " << r << " share " << share;
        }
    }
}

TEST_F(JsonConfig, CapitalisedSectionIsFoundButMatchedOnlyByItsWholePath) {
    constexpr const char* doc = R"({"DefaultValues": {}, "ABTests": {"B": {"tip_enable": false}}})";
    Mgr().Init();
    engine::Analytics::Get().SetRemoteValue("JoinPanel", "B");
    Mgr().ReadyJson(doc);
    // With the section spelled "ABTests" the short name "B" finds no group, so the player stays
    // undecided and the next read can still join by the whole path.
    EXPECT_EQ(Mgr().JoinABTName(), "");
    EXPECT_FALSE(base::Log::Contains("JSON:Not Found---ABtests"));
    engine::Analytics::Get().SetRemoteValue("JoinPanel", "ABTests.B");
    Mgr().ReadyJson(doc);
    EXPECT_EQ(Mgr().JoinABTName(), "ABTests.B");
    EXPECT_FALSE(Info().tip_enable);
    EXPECT_EQ(Stored("DefaultValues.tip_enable_CurKey"), "False");
    // The event carries the remote name as it was given, so here it holds the whole path and not
    // the short group name.
    EXPECT_EQ(engine::Analytics::Get().lastEventName(),
              "JoinPanel:" + base::Paths::Version() + ":ABTests.B");
}

TEST_F(JsonConfig, ValuesThatDoNotConvertChangeNothing) {
    Mgr().Init();
    // The number of stored entries is noted after Init, so rejected or unknown keys that created
    // an entry would show in the later comparison.
    const size_t stored = engine::Prefs::Get().size();
    // CoverData is called directly to test a single value without a document. A text that does not
    // convert must leave both the live field and its stored copy alone, or the next start would
    // read a bad value.
    Mgr().CoverData("DefaultValues.floor_card_enable", "yes");
    EXPECT_TRUE(Info().floor_card_enable);
    EXPECT_EQ(Stored("DefaultValues.floor_card_enable_CurKey"), "true");
    EXPECT_FALSE(base::Log::Contains(base::LogLevel::Error, ""))
        << "a bool that does not parse is skipped quietly";

    Mgr().CoverData("DefaultValues.AB_test_users", "lots");
    EXPECT_EQ(Info().AB_test_users, 100.0f);
    EXPECT_EQ(Stored("DefaultValues.AB_test_users_CurKey"), "100");
    EXPECT_TRUE(base::Log::Contains(base::LogLevel::Error, "lots Error:"))
        << "the float parser reports its failure";

    // An unknown key is reported without its "DefaultValues." prefix.
    Mgr().CoverData("DefaultValues.no_such_flag", "true");
    EXPECT_TRUE(base::Log::Contains(base::LogLevel::Error, "Can't find key: no_such_flag"));
    Mgr().CoverData("DefaultValues.panel_size", "7");
    EXPECT_EQ(engine::Prefs::Get().size(), stored) << "nothing new is stored";

    // Parsing ignores case, and the text is not normalised before it is stored, so the store can
    // hold any spelling the bool parser accepts.
    Mgr().CoverData("DefaultValues.tip_enable", "FALSE");
    EXPECT_FALSE(Info().tip_enable);
    EXPECT_EQ(Stored("DefaultValues.tip_enable_CurKey"), "FALSE") << "the text is stored as given";
}

TEST_F(JsonConfig, DocumentThatIsNotJsonChangesNothing) {
    Mgr().Init();
    engine::Analytics::Get().SetRemoteValue("JoinPanel", "B");
    // The first text lacks its closing brace but already names a flag, so applying values before
    // the whole document has been parsed would turn tip_enable off. The second is valid JSON but
    // an array, not an object.
    for (const char* bad : {R"({"DefaultValues": {"tip_enable": false})", "[1, 2]", ""}) {
        base::Log::Clear();
        Mgr().ReadyJson(bad);
        EXPECT_TRUE(base::Log::Contains("【JsonMgr】Read"));
        // The error has to be the last line logged, which shows that reading stops there and does
        // not go on to the defaults or the groups.
        EXPECT_TRUE(base::Log::Lines().back().level == base::LogLevel::Error) << bad;
        EXPECT_TRUE(Info().tip_enable) << bad;
        EXPECT_EQ(Mgr().JoinABTName(), "") << bad;
        EXPECT_EQ(Stored("DefaultValues.tip_enable_CurKey"), "true") << bad;
    }
}

}  // namespace
