#pragma once
// What the table parser produces: the field names of line 2 and the accepted data rows in
// file order, each under the raw text of its first cell (unique within the table).
#include <string>
#include <vector>

#include "refdata/RowMap.h"

struct ParsedTable {
    struct Row {
        std::string key;                 // the first cell as written, not trimmed
        std::vector<std::string> cells;  // one trimmed cell per field
        int line = 0;                    // file line (empty lines not counted)
    };

    std::string name;
    std::vector<std::string> fields;
    std::vector<Row> rows;

    size_t size() const { return rows.size(); }
    bool empty() const { return rows.empty(); }
    RowMap RowAt(size_t i) const { return RowMap(fields, rows[i].cells); }
    // The row stored under the raw first cell `key`; nullptr when there is none.
    const Row* FindRow(const std::string& key) const {
        for (const Row& r : rows)
            if (r.key == key) return &r;
        return nullptr;
    }
};
