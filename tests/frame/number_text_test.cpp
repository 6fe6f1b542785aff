// Short money texts and timer texts.
#include <limits>

#include "frame/AcNumMgr.h"
#include "frame/ToolMgr.h"
#include "refdata/RefUnits.h"
#include "support/GameTest.h"

// Gives the tests a unit table of their own. Rows get ids from 0 in the order listed, and one
// factor of 1000 takes the first row.
class NumberTextTest : public GameTest {
  protected:
    static void SetUnits(std::initializer_list<const char*> parts) {
        // The table is static, so rows of a longer earlier list would otherwise stay behind the
        // new ones.
        RefUnits::cacheMap.Clear();
        int id = 0;
        for (const char* p : parts) {
            RefUnits u;
            u.UnitsID = id;
            u.Part = p;
            RefUnits::cacheMap.Set(id++, u);
        }
    }
};

TEST_F(NumberTextTest, ShortMoneyTexts) {
    SetUnits({"K", "M", "B", "T"});  // four rows: suffixes for up to three factors
    struct Case {
        double num;
        const char* text;
    };
    // Below 1000 the amount is rounded to a whole number with halves going up, and the suffix is
    // chosen before rounding: 999.5 prints as 1000, and 999999 becomes 999.999 and then 1000K, not
    // 1M. Shortened amounts keep at most two decimals without trailing zeros, so 1000.5 is 1K and
    // 1005 is 1.01K. Negative amounts are not shortened.
    const Case cases[] = {
        {0, "0"},         {0.4, "0"},      {0.5, "1"},      {999, "999"},       {999.5, "1000"},
        {1000, "1K"},     {1000.5, "1K"},  {1234, "1.23K"}, {1234567, "1.23M"}, {999999, "1000K"},
        {-5000, "-5000"}, {1005, "1.01K"}, {12e9, "12B"},   {4.5e12, "4.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AcNumMgr::Instance().ACNum(c.num, false, 3), c.text) << c.num;
    // With the flag set, a small amount keeps exactly one decimal, even when that is a zero.
    EXPECT_EQ(AcNumMgr::Instance().ACNum(12.34, true, 3), "12.3");
    EXPECT_EQ(AcNumMgr::Instance().ACNum(0.04, true, 3), "0.0");
    EXPECT_EQ(AcNumMgr::Instance().ACNum(12345, false, 5), "12345") << "a wider threshold";
}

TEST_F(NumberTextTest, AmountsBeyondTheLastSuffixHaveNone) {
    SetUnits({"K", "M", "B"});  // three rows: suffixes for k = 1 and 2 only
    EXPECT_EQ(AcNumMgr::Instance().ACNum(2e6), "2M");
    EXPECT_EQ(AcNumMgr::Instance().ACNum(1e9), "1");
    EXPECT_EQ(AcNumMgr::Instance().ACNum(5e15), "5");
    struct Case {
        int units;
        const char* suffix;
    };
    // Counts outside the table, below or above, give an empty suffix and do not fail.
    for (const Case& c :
         {Case{-1, ""}, Case{0, ""}, Case{1, "K"}, Case{2, "M"}, Case{3, ""}, Case{400, ""}})
        EXPECT_EQ(AcNumMgr::Instance().GetUnit(c.units), c.suffix) << c.units;
    // Infinity divided by 1000 is still infinity, so dividing until the amount is small would not
    // end by itself. Only a non-empty text is asked for, not its spelling.
    const std::string inf = AcNumMgr::Instance().ACNum(std::numeric_limits<double>::infinity());
    EXPECT_FALSE(inf.empty()) << "an infinite amount does not loop for ever";
}

TEST_F(NumberTextTest, RoundedShortTexts) {
    SetUnits({"K", "M", "B"});
    struct Case {
        double num;
        const char* text;
    };
    // This variant drops all decimals. 2.5e6 becomes 2.5 and then 3M, which shows that halves go
    // up and not to the even neighbour.
    for (const Case& c : {Case{999.4, "999"}, Case{1234, "1K"}, Case{1500, "2K"}, Case{2.5e6, "3M"},
                          Case{12, "12"}})
        EXPECT_EQ(AcNumMgr::Instance().ACNumToRound(c.num, 3), c.text) << c.num;
}

TEST_F(NumberTextTest, TimerTexts) {
    struct Case {
        float seconds;
        bool containZero;
        const char* text;
    };
    // Seconds are cut, not rounded, so 59.9 shows 59. Minutes are not split into hours: 7205 s is
    // 120 minutes and 5 seconds. The flag matters only at zero, where false gives dashes.
    const Case cases[] = {{0, true, "00:00"},     {0, false, "--:--"},  {59.9f, false, "00:59"},
                          {600, false, "10:00"},  {599, true, "09:59"}, {61, true, "01:01"},
                          {7205, true, "120:05"}, {3600, true, "60:00"}};
    for (const Case& c : cases)
        EXPECT_EQ(ToolMgr::Instance().GetTimeDesc(c.seconds, c.containZero), c.text) << c.seconds;
}
