#pragma once
// The reference table parser: tab-separated UTF-8 text, a free description on line 1,
// field names on line 2, one row per later line. It fills a row cache of a row class by
// asking each new row for its key column and letting it read its own cells.
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "base/Log.h"
#include "base/NetParse.h"
#include "base/StringFormat.h"
#include "refdata/ParsedTable.h"
#include "refdata/RefBase.h"
#include "refdata/RefCache.h"

class D2TableMgr {
  public:
    // An empty table (named `tableName`) when the asset is missing, else LoadTableByText.
    static ParsedTable LoadTable(const std::optional<std::string>& tableText,
                                 const std::string& tableName, int fieldLine, int contentLine);
    // Line numbers count every line that is not completely empty; lines of white space only
    // are counted but skipped. Problems are logged and the line is skipped.
    static ParsedTable LoadTableByText(const std::string& tableName, std::string_view tableText,
                                       int fieldLine, int contentLine);

    // Builds a row of V for every parsed row, in file order; a row that fails is logged and
    // skipped. Returns true.
    template <typename V>
    static bool LoadByTable(RefCache<V>& _table, const ParsedTable& tableInfo);
    template <typename V>
    static void LoadGenericLineBySelf(RefCache<V>& _table, const RowMap& _value, int _line);
};

template <typename V>
bool D2TableMgr::LoadByTable(RefCache<V>& _table, const ParsedTable& tableInfo) {
    int line = 3;
    for (size_t i = 0; i < tableInfo.size(); ++i) {
        try {
            LoadGenericLineBySelf(_table, tableInfo.RowAt(i), line);
        } catch (const std::exception& e) {
            RefBase::ClearData();
            base::Log::Error(e.what());
            base::Log::Error(
                base::Format("{0}表第{1}行解析错误 字段填写错误或是枚举不存在或是存在空行",
                             tableInfo.name, line));
        }
        ++line;
    }
    base::Log::Info(base::Format("LoadTable:<{0}> end !!! cnt:{1}", tableInfo.name, _table.size()));
    return true;
}

template <typename V>
void D2TableMgr::LoadGenericLineBySelf(RefCache<V>& _table, const RowMap& _value, int _line) {
    V row;
    int key = 0;
    if (const std::string* keyText = _value.Find(row.GetFirstKeyName()))
        base::TryParseInt(*keyText, key);
    row.LoadByLine(_value, _line);
    RefBase::ClearData();
    _table.Set(key, std::move(row));
}
