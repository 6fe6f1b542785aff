// The table text format: line numbering, the field line, rows that are skipped and why.
#include <string>

#include "base/Log.h"
#include "refdata/D2TableMgr.h"
#include "refdata/RefCache.h"
#include "support/GameTest.h"

namespace {

using TableParser = GameTest;

// Counts errors of any origin since the log was last cleared, so a test with two parses clears it
// in between.
size_t ErrorCount() {
    size_t n = 0;
    for (const base::LogLine& l : base::Log::Lines())
        if (l.level == base::LogLevel::Error) ++n;
    return n;
}

// A row class keyed by "Id" that keeps its "Name" cell.
class RefProbeRow : public RefBase {
  public:
    int Id = 0;
    std::string Name;
    // Names the column that supplies the integer key in the cache. It also appears in the error
    // when that column is absent.
    std::string_view GetFirstKeyName() const override { return "Id"; }
    void LoadByLine(const RowMap& _value, int _line) override {
        // The base call comes first because it binds the row and line that the getters use.
        // Without it both columns would read as absent.
        RefBase::LoadByLine(_value, _line);
        Id = GetInt("Id");
        Name = GetString("Name");
    }
};

TEST_F(TableParser, EmptyLinesAreNotCountedWhiteLinesAreCountedAndSkipped) {
    const std::string text =
        "items of the test\n"
        "\n"
        " Id \tName\tPrice \r\n"
        "\n"
        "1\t apple \t3\r\n"
        "   \t \n"
        "2\tpear\t4\n"
        "\r\n"
        "3\tplum\t5";  // no final line break
    const ParsedTable t = D2TableMgr::LoadTableByText("fruit", text, 2, 3);
    EXPECT_EQ(t.fields, (std::vector<std::string>{"Id", "Name", "Price"}))
        << "field names are trimmed";
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t.rows[0].line, 3);
    EXPECT_EQ(t.rows[1].line, 5) << "the white-space line counts as line 4";
    EXPECT_EQ(t.rows[2].line, 6) << "an empty line of a CRLF file is empty, not white space";
    EXPECT_EQ(t.rows[0].cells, (std::vector<std::string>{"1", "apple", "3"}))
        << "cells trimmed, CR dropped";
    EXPECT_EQ(t.rows[2].cells[2], "5");
    EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(TableParser, WhiteSpaceFieldLineYieldsNoRows) {
    const ParsedTable t = D2TableMgr::LoadTableByText("shop", "desc\n \t \nId\tName\n1\ta\n", 2, 3);
    EXPECT_TRUE(t.empty());
    EXPECT_TRUE(t.fields.empty());
    EXPECT_TRUE(base::Log::Contains(base::LogLevel::Error,
                                    "ParseTable fieldCnt null(fieldLine: 2), name: shop"));
    EXPECT_EQ(ErrorCount(), 1u) << "parsing stops at the first data line";
}

TEST_F(TableParser, SingleCellLinesAreEmptyRowsOnlyInMultiColumnTables) {
    const ParsedTable multi =
        D2TableMgr::LoadTableByText("tipnews", "d\nIndex\tTitle\n1\tHello\nlonely\n2\tBye\n", 2, 3);
    ASSERT_EQ(multi.size(), 2u);
    EXPECT_EQ(multi.rows[1].key, "2");
    EXPECT_TRUE(base::Log::Contains(base::LogLevel::Error, "这是一个空行,表:tipnews , 行:4"));

    base::Log::Clear();
    // With a single column one cell is a complete row, so the same kind of line is accepted
    // without a message.
    const ParsedTable single = D2TableMgr::LoadTableByText("units", "d\nPart\nK\nM\n", 2, 3);
    ASSERT_EQ(single.size(), 2u);
    EXPECT_EQ(single.rows[1].cells, (std::vector<std::string>{"M"}));
    EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(TableParser, ShortRowsGetEmptyCellsAndExtraCellsAreIgnored) {
    // The rows have two and six cells for four columns. Both end up with exactly four: the first
    // is padded with empty cells, the second loses "d" and "e", and neither is reported.
    const ParsedTable t =
        D2TableMgr::LoadTableByText("t", "d\nId\tA\tB\tC\n1\tx\n2\ta\tb\tc\td\te\n", 2, 3);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t.rows[0].cells, (std::vector<std::string>{"1", "x", "", ""}));
    EXPECT_EQ(t.rows[1].cells, (std::vector<std::string>{"2", "a", "b", "c"}));
    const RowMap row = t.RowAt(0);
    ASSERT_NE(row.Find("C"), nullptr) << "a missing cell is an empty cell, not an absent column";
    EXPECT_EQ(*row.Find("C"), "");
    EXPECT_EQ(row.Find("D"), nullptr);
    EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(TableParser, DuplicateRawKeyKeepsTheFirstRowAndNamesTableKeyAndLine) {
    const ParsedTable t = D2TableMgr::LoadTableByText(
        "boost", "d\nIndex\tName\n7\tfirst\n8\tother\n7\tsecond\n", 2, 3);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t.FindRow("7")->cells[1], "first");
    ASSERT_EQ(ErrorCount(), 1u);
    // The duplicate is found on the last line of the text, and its error is expected to be the
    // last line logged.
    const std::string& err = base::Log::Lines().back().text;
    for (const char* part : {"already been added", "boost", "7", "line:5"})
        EXPECT_NE(err.find(part), std::string::npos) << err << " lacks " << part;
}

TEST_F(TableParser, KeysThatDifferInSpacingAreTwoRowsButOneIntegerKey) {
    // Uniqueness is judged twice. The parser sees " 5" and "5" as different texts and keeps both
    // rows; the cache uses the integer 5 for both, so the second replaces the first. This is the
    // reverse of a raw duplicate, where the first row stays.
    const ParsedTable t =
        D2TableMgr::LoadTableByText("probe", "d\nId\tName\n 5\tspaced\n5\tplain\n6\tsix\n", 2, 3);
    ASSERT_EQ(t.size(), 3u) << "the raw first cells differ";
    EXPECT_EQ(t.rows[0].key, " 5") << "the raw key is not trimmed";
    RefCache<RefProbeRow> cache;
    EXPECT_TRUE(D2TableMgr::LoadByTable(cache, t));
    ASSERT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.Find(5)->Name, "plain") << "the later row wins";
    // The surviving row is the second one accepted, so its line is 1 + 3 = 4.
    EXPECT_EQ(cache.Find(5)->line, 4);
    EXPECT_EQ(cache.Keys(), (std::vector<int>{5, 6})) << "the key keeps its first place";
    EXPECT_TRUE(base::Log::Contains("LoadTable:<probe> end !!! cnt:2"));
}

TEST_F(TableParser, MissingKeyColumnGivesEveryRowKeyZero) {
    const ParsedTable t =
        D2TableMgr::LoadTableByText("probe", "d\nNum\tName\n1\ta\n2\tb\n3\tc\n", 2, 3);
    RefCache<RefProbeRow> cache;
    D2TableMgr::LoadByTable(cache, t);
    ASSERT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.Keys().front(), 0);
    EXPECT_EQ(cache.Find(0)->Name, "c") << "only the last row survives";
    EXPECT_TRUE(
        base::Log::Contains(base::LogLevel::Error, "表\"RefProbeRow\"：第5行第Id列数据填写错误: "));
}

TEST_F(TableParser, RowLinesCountAcceptedRowsFromThree) {
    // The row's line is its place among accepted rows plus 3, not its file line.
    const ParsedTable t =
        D2TableMgr::LoadTableByText("probe", "d\nId\tName\n1\ta\nskipped\n2\tb\n", 2, 3);
    RefCache<RefProbeRow> cache;
    D2TableMgr::LoadByTable(cache, t);
    EXPECT_EQ(cache.Find(1)->line, 3);
    EXPECT_EQ(cache.Find(2)->line, 4);
}

TEST_F(TableParser, MissingAssetIsAnEmptyTable) {
    // nullopt stands for an asset that was not found. The result keeps the table name even though
    // it has no rows.
    const ParsedTable t = D2TableMgr::LoadTable(std::nullopt, "floor", 2, 3);
    EXPECT_TRUE(t.empty());
    EXPECT_EQ(t.name, "floor");
}

}  // namespace
