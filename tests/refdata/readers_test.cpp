// The typed cell readers: results and messages for absent columns, empty cells and
// malformed cells; enumeration cells by name in any case or by number.
#include <optional>
#include <string>
#include <vector>

#include "base/Log.h"
#include "refdata/RefBase.h"
#include "refdata/RefEnums.h"
#include "support/GameTest.h"

namespace {

using CellReaders = GameTest;

// Adds nothing to RefBase; it exists for its name, which the error messages quote. Renaming it
// means changing the expected texts as well.
class RefReaderProbe : public RefBase {};

constexpr const char* kErrorA = "表\"RefReaderProbe\"：第7行第C列数据填写错误: ";

struct Outcome {
    // Counts lines of every level, so a mere warning also breaks an expectation of silence.
    size_t lines;       // log lines written by the read
    std::string error;  // the last error line, if any
};

// Reads column "C" of a row whose C cell is `cell` (nullopt: the table has no column C).
template <typename F>
auto ReadCell(const std::optional<std::string>& cell, F read, Outcome& outcome) {
    // An absent column is simulated by naming the only column "Other". The row still has one field
    // and one cell, so it differs from an empty cell, where C exists and holds "".
    const std::vector<std::string> fields{cell ? "C" : "Other"};
    const std::vector<std::string> cells{cell.value_or("x")};
    const RowMap row(fields, cells);
    RefReaderProbe probe;
    // The row has to be bound before a reader can find its columns. The log is cleared only
    // afterwards, so that lines written while binding are not charged to the read.
    probe.LoadByLine(row, 7);
    base::Log::Clear();
    auto value = read(probe);
    RefBase::ClearData();
    outcome.lines = base::Log::Lines().size();
    outcome.error.clear();
    // A later error overwrites an earlier one; the line count is what reveals that there were
    // several.
    for (const base::LogLine& l : base::Log::Lines())
        if (l.level == base::LogLevel::Error) outcome.error = l.text;
    return value;
}

template <typename T>
struct Case {
    // nullopt and "" are different cases: the first means no column C, the second an empty cell in
    // it.
    std::optional<std::string> cell;
    T expected;
    std::string error;  // empty: no message at all
};

template <typename T, typename F>
void Check(const std::vector<Case<T>>& cases, F read) {
    for (const Case<T>& c : cases) {
        Outcome o;
        const T v = ReadCell(c.cell, read, o);
        const std::string label =
            c.cell ? "cell \"" + *c.cell + "\"" : std::string("absent column");
        EXPECT_EQ(v, c.expected) << label;
        if (c.error.empty()) {
            EXPECT_EQ(o.lines, 0u) << label << " logged " << o.error;
        } else {
            // Exactly one line and the full text are required, so a reader that reports twice
            // fails even when the wording is right.
            EXPECT_EQ(o.lines, 1u) << label;
            EXPECT_EQ(o.error, c.error) << label;
        }
    }
}

const std::string kAbsent = std::string(kErrorA);

TEST_F(CellReaders, GetInt) {
    // Malformed text and overflow give 0 in silence; 2147483648 is one above the largest 32-bit
    // int. Only the absent column is reported.
    Check<int>({{"42", 42, ""},
                {"-7", -7, ""},
                {"1.5", 0, ""},
                {"abc", 0, ""},
                {"2147483648", 0, ""},
                {"", 0, ""},
                {std::nullopt, 0, kAbsent}},
               [](const RefBase& r) { return r.GetInt("C"); });
}

TEST_F(CellReaders, GetFloat) {
    // Unlike GetInt, this reader accepts a thousands comma and an exponent. The expected values
    // have exact float representations, so plain equality works.
    Check<float>({{"2.5", 2.5f, ""},
                  {"1,000.5", 1000.5f, ""},
                  {"1e3", 1000.0f, ""},
                  {"abc", 0.0f, ""},
                  {"", 0.0f, ""},
                  {std::nullopt, 0.0f, kAbsent}},
                 [](const RefBase& r) { return r.GetFloat("C"); });
}

TEST_F(CellReaders, GetBool) {
    // Only the two words count, in any case. A number such as "1" is refused: the result is false
    // and the message ends with the cell text. An empty cell is false without a message.
    Check<bool>({{"True", true, ""},
                 {"false", false, ""},
                 {"TRUE", true, ""},
                 {"", false, ""},
                 {"yes", false, kAbsent + "yes"},
                 {"1", false, kAbsent + "1"},
                 {"abc", false, kAbsent + "abc"},
                 {std::nullopt, false, kAbsent}},
                [](const RefBase& r) { return r.GetBool("C"); });
}

TEST_F(CellReaders, GetString) {
    Check<std::string>(
        {{"hello world", "hello world", ""}, {"", "", ""}, {std::nullopt, "", kAbsent}},
        [](const RefBase& r) { return r.GetString("C"); });
}

TEST_F(CellReaders, GetEnumTakesNamesInAnyCaseAndAnyNumber) {
    // This message names the column, the enumeration and the unknown name, but neither table nor
    // line, so it does not start with kErrorA.
    const std::string errorB = "字段名C:填写错误 RewardType枚举不存在Gold这个值, 将返回一个默认值";
    // Numbers are converted without asking whether a member has that value, so 7 and -1 come
    // through as they are. An unknown name, an empty cell and an absent column all fall back to
    // Coin.
    Check<RewardType>({{"Diamond", RewardType::Diamond, ""},
                       {"diamond", RewardType::Diamond, ""},
                       {"ITEM", RewardType::Item, ""},
                       {"2", RewardType::Diamond, ""},
                       {"7", static_cast<RewardType>(7), ""},
                       {"-1", static_cast<RewardType>(-1), ""},
                       {"Gold", RewardType::Coin, errorB},
                       {"", RewardType::Coin, ""},
                       {std::nullopt, RewardType::Coin, kAbsent}},
                      [](const RefBase& r) { return r.GetEnum<RewardType>("C"); });
    // A number is matched with the member's value, not its position in the enumeration: 300 gives
    // Spend.
    Check<MissionType>({{"earn", MissionType::Earn, ""}, {"300", MissionType::Spend, ""}},
                       [](const RefBase& r) { return r.GetEnum<MissionType>("C"); });
}

TEST_F(CellReaders, ReadingOutsideLoadByLineIsAnAbsentColumn) {
    // No LoadByLine call binds a row here, so column C cannot be found. The line is set by hand to
    // show that the message takes it from the object.
    RefReaderProbe probe;
    probe.line = 9;
    EXPECT_EQ(probe.GetInt("C"), 0);
    EXPECT_TRUE(base::Log::Contains(base::LogLevel::Error,
                                    "表\"RefReaderProbe\"：第9行第C列数据填写错误: "));
}

}  // namespace
