#pragma once
// Reads store rows straight from the pages of a database image, without walking its tree:
// the store's table is an index b-tree (a table without row ids, keyed by its text key), so
// every one of its pages, inner or leaf, holds whole rows. Each such page is decoded cell by
// cell, payloads that overflow are followed along their page chain, and every record with
// the store's five columns (key, kind, int, float, text) becomes a row. A page whose type
// byte is damaged is read as both kinds of index page. Pages the header lists as free are
// skipped. Whatever bytes it is given, it only reads inside them.
#include <cstdint>
#include <string>

#include "engine/prefs/StoredValue.h"

namespace engine {

class PageCarver {
  public:
    struct Result {
        StoredRows rows;
        int pagesRead = 0;        // b-tree pages of the store's kind that were decoded
        int cellsUnreadable = 0;  // cells on those pages that did not decode as a row
        int conflicts = 0;        // keys found twice with different values (the first is kept)
    };
    // `image` holds whole pages of `pageSize` bytes, page 1 first.
    static Result Carve(const std::string& image, uint32_t pageSize);
};

}  // namespace engine
