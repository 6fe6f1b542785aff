#pragma once
// Base of every reference row: the row's line and the typed cell readers that its
// LoadByLine uses on the row currently being read. Malformed cells never stop loading:
// a reader logs what the table author got wrong and returns the column's default.
#include <string>
#include <string_view>

#include "base/EnumText.h"
#include "frame/Singleton.h"
#include "refdata/RowMap.h"

class RefBase {
  public:
    int line = 0;
    // The row being read; set only inside one LoadByLine call (a single shared slot).
    static inline const RowMap* lineValue = nullptr;

    virtual ~RefBase() = default;

    // Name of the key column.
    virtual std::string_view GetFirstKeyName() const { return "refbase"; }
    // Row classes call this first, then read their columns.
    virtual void LoadByLine(const RowMap& _value, int _line);
    static void ClearData() { lineValue = nullptr; }

    int GetInt(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    bool GetBool(std::string_view key) const;
    std::string GetString(std::string_view key) const;
    template <base::NamedEnum E>
    E GetEnum(std::string_view key) const;

  protected:
    RefBase() = default;
    RefBase(const RefBase&) = default;
    RefBase& operator=(const RefBase&) = default;

  private:
    // The cell of `key` in the current row; logs the cell error and returns nullptr when
    // the column is absent.
    const std::string* Cell(std::string_view key) const;
    void ReportCellError(std::string_view key, std::string_view cell) const;
    static void ReportEnumError(std::string_view key, std::string_view enumName,
                                std::string_view cell);
};

template <base::NamedEnum E>
E RefBase::GetEnum(std::string_view key) const {
    const std::string* cell = Cell(key);
    if (!cell || cell->empty()) return E{};
    E value{};
    if (base::TryParseEnum(*cell, value)) return value;
    ReportEnumError(key, frame_detail::TypeName<E>(), *cell);
    return E{};
}
