/*
 * Gives row classes typed access to the row being loaded. LoadByLine publishes the row through the
 * shared lineValue slot, then the getters fetch their cells through Cell and convert them.
 */
#include "refdata/RefBase.h"

#include <typeinfo>

#include "base/Log.h"
#include "base/NetParse.h"
#include "base/StringFormat.h"

// Stores only the address of the row, so _value must stay alive while the getters run.
void RefBase::LoadByLine(const RowMap& _value, int _line) {
    lineValue = &_value;
    line = _line;
}

const std::string* RefBase::Cell(std::string_view key) const {
    // With no current row the lookup counts as an absent column and is logged the same way, with
    // empty cell text.
    const std::string* cell = lineValue ? lineValue->Find(key) : nullptr;
    if (!cell) ReportCellError(key, {});
    return cell;
}

void RefBase::ReportCellError(std::string_view key, std::string_view cell) const {
    // typeid on the polymorphic object yields the derived row class, so the message names the
    // table concerned.
    const std::string className = frame_detail::Demangle(typeid(*this).name());
    base::Log::Error(
        base::Format("表\"{0}\"：第{1}行第{2}列数据填写错误: {3}", className, line, key, cell));
}

void RefBase::ReportEnumError(std::string_view key, std::string_view enumName,
                              std::string_view cell) {
    base::Log::Error(base::Format("字段名{0}:填写错误 {1}枚举不存在{2}这个值, 将返回一个默认值",
                                  key, enumName, cell));
}

int RefBase::GetInt(std::string_view key) const {
    const std::string* cell = Cell(key);
    int value = 0;
    if (cell && !cell->empty()) base::TryParseInt(*cell, value);
    return value;
}

float RefBase::GetFloat(std::string_view key) const {
    const std::string* cell = Cell(key);
    float value = 0.0f;
    // Resets the value so that nothing a failed parse left behind is returned.
    if (cell && !cell->empty() && !base::TryParseFloat(*cell, value)) value = 0.0f;
    return value;
}

bool RefBase::GetBool(std::string_view key) const {
    const std::string* cell = Cell(key);
    // An empty cell is false without a message; only unreadable text is logged.
    if (!cell || cell->empty()) return false;
    bool value = false;
    if (base::TryParseBool(*cell, value)) return value;
    ReportCellError(key, *cell);
    return false;
}

std::string RefBase::GetString(std::string_view key) const {
    const std::string* cell = Cell(key);
    return cell ? *cell : std::string();
}
