#pragma once
// One data row of a parsed table seen as a map from field name to the row's trimmed cell.
// A view: it points into the parsed table, which must outlive it.
#include <string>
#include <string_view>
#include <vector>

class RowMap {
  public:
    RowMap(const std::vector<std::string>& fields, const std::vector<std::string>& cells)
        : fields_(&fields), cells_(&cells) {}

    // The cell of the column `field`; nullptr when the table has no such column. Rows that
    // were shorter than the field line hold empty texts for the missing columns.
    const std::string* Find(std::string_view field) const {
        const size_t n = fields_->size();
        for (size_t i = 0; i < n; ++i)
            if ((*fields_)[i] == field) return i < cells_->size() ? &(*cells_)[i] : nullptr;
        return nullptr;
    }
    size_t size() const { return fields_->size(); }
    const std::vector<std::string>& fields() const { return *fields_; }
    const std::vector<std::string>& cells() const { return *cells_; }

  private:
    const std::vector<std::string>* fields_;
    const std::vector<std::string>* cells_;
};
