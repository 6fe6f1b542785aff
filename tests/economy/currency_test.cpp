// Cash and diamond balances: rounding, what is stored, what is announced.
#include "economy/currency/CurrencyMgr.h"
#include "engine/prefs/Prefs.h"
#include "support/GameTest.h"
#include "support/MsgRecorder.h"

using CurrencyTest = GameTest;

TEST_F(CurrencyTest, GoldKeepsHalfToEvenAndStoresTheArgumentHalfAway) {
    // A null stored text skips the exact comparison. The 1e40 case uses it, as its digits are
    // checked after the loop.
    struct Case {
        double set;
        double kept;
        const char* stored;
    };
    // The two roundings differ at halves: 12.5 is kept as 12, the even neighbour, but stored as
    // 13, and -2.5 is kept as -2 but stored as -3. At 13.5 both give 14.
    const Case cases[] = {
        {12.5, 12, "13"}, {13.5, 14, "14"}, {-2.5, -2, "-3"}, {0.4, 0, "0"}, {1e40, 1e40, nullptr}};
    CurrencyMgr& c = CurrencyMgr::Instance();
    for (const Case& k : cases) {
        MsgRecorder rec({SendType::GoldChange});
        // The balance carries over between cases. In the second case old is 12, so the announced
        // change is 13.5 - 12 = 1.5, although the balance itself moves by 2.
        const double old = c.Gold();
        c.SetGold(k.set);
        EXPECT_DOUBLE_EQ(c.Gold(), k.kept);
        if (k.stored) {
            EXPECT_EQ(engine::Prefs::Get().GetString("Gold"), k.stored);
        }
        ASSERT_EQ(rec.log.size(), 1u);
        EXPECT_EQ(MsgRecorder::Signature(rec.log[0].args), "double,double");
        EXPECT_DOUBLE_EQ(MsgArg<double>(rec.log[0].args, 0), k.set - old)
            << "the change uses the unrounded value";
        EXPECT_DOUBLE_EQ(MsgArg<double>(rec.log[0].args, 1), k.kept);
    }
    // The balance is written as plain digits, with no exponent or decimal point. 1e40 has 41 of
    // them.
    const std::string big = engine::Prefs::Get().GetString("Gold");
    EXPECT_EQ(big.find_first_not_of("0123456789"), std::string::npos) << big;
    EXPECT_EQ(big.size(), 41u);
    // InitData loads the balance from the stored text again, so this checks the way back from
    // those 41 digits.
    c.InitData();
    EXPECT_DOUBLE_EQ(c.Gold(), 1e40) << "a huge balance reads back";
}

TEST_F(CurrencyTest, EarningAndSpendingFeedTheMissionTracker) {
    CurrencyMgr& c = CurrencyMgr::Instance();
    MsgRecorder rec({SendType::GoldChange, SendType::MissionValueAdd});
    // A zero amount still announces the balance and stores it, and only the mission message is
    // left out.
    c.AddCoin(0);
    EXPECT_EQ(rec.Types(), std::vector<SendType>{SendType::GoldChange})
        << "nothing for the missions at 0";
    EXPECT_EQ(engine::Prefs::Get().GetString("Gold"), "0");
    rec.Clear();
    c.AddCoin(300);
    c.AddCoin(-250);
    // Each call announces the balance first and then the mission value, so the mission messages
    // sit at positions 1 and 3 of the log.
    ASSERT_EQ(rec.Types(),
              (std::vector<SendType>{SendType::GoldChange, SendType::MissionValueAdd,
                                     SendType::GoldChange, SendType::MissionValueAdd}));
    const MsgArgs& earn = rec.log[1].args;
    const MsgArgs& spend = rec.log[3].args;
    EXPECT_EQ(MsgRecorder::Signature(earn), "MissionType,double,int");
    EXPECT_EQ(MsgArg<MissionType>(earn, 0), MissionType::Earn);
    EXPECT_DOUBLE_EQ(MsgArg<double>(earn, 1), 300);
    // The sign of the amount picks the mission type: 300 counts as Earn, -250 as Spend with the
    // value 250.
    EXPECT_EQ(MsgArg<MissionType>(spend, 0), MissionType::Spend);
    EXPECT_DOUBLE_EQ(MsgArg<double>(spend, 1), 250) << "spending reports the amount, not the sign";
    EXPECT_EQ(MsgArg<int>(spend, 2), 0);
    EXPECT_DOUBLE_EQ(c.Gold(), 50);
}

TEST_F(CurrencyTest, DiamondsRoundAndAnnounceWithoutArguments) {
    CurrencyMgr& c = CurrencyMgr::Instance();
    MsgRecorder rec({SendType::DiamondChange, SendType::MissionValueAdd});
    // The half goes to the even neighbour, 2. Rounding it up to 3 would end at 51 after the next
    // line.
    c.AddDiamond(2.5);
    c.AddDiamond(48);
    EXPECT_DOUBLE_EQ(c.Diamond(), 50);
    EXPECT_EQ(engine::Prefs::Get().GetString("Diamond"), "50");
    // The recorder listens for mission messages as well, so this also shows that gaining diamonds
    // sends none.
    ASSERT_EQ(rec.Types(),
              (std::vector<SendType>{SendType::DiamondChange, SendType::DiamondChange}));
    EXPECT_TRUE(rec.log[0].args.empty());
}

TEST_F(CurrencyTest, StoredBalancesThatDoNotParseStartAtZero) {
    struct Case {
        const char* text;
        double gold;
        bool logged;
    };
    // Thousands separators and a minus sign are accepted. Words, a number too large for a double
    // and NaN are refused: they give 0 and an error line that starts with the stored text.
    const Case cases[] = {{"1234", 1234, false}, {"12,345", 12345, false}, {"", 0, true},
                          {"lots", 0, true},     {"1e999", 0, true},       {"NaN", 0, true},
                          {"-17", -17, false}};
    for (const Case& k : cases) {
        // The log keeps its lines between cases. Without clearing it, an error from an earlier
        // case could satisfy the search of a later one.
        base::Log::Clear();
        engine::Prefs::Get().SetString("Gold", k.text);
        CurrencyMgr::Instance().InitData();
        EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), k.gold) << k.text;
        EXPECT_EQ(base::Log::Contains(base::LogLevel::Error, std::string(k.text) + " Error:"),
                  k.logged)
            << k.text;
    }
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Diamond(), 0) << "a fresh install has no diamonds";
}
