// The reference table parser and the typed cell readers, on any text: rows keep one cell
// per field and unique raw keys, every row class reads its cells without failing, and the
// damage check never trips over what the parser accepted.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>

#include "FuzzCheck.h"
#include "engine/core/Lifetime.h"
#include "refdata/D2TableMgr.h"
#include "refdata/RefFloor.h"
#include "refdata/RefMission.h"
#include "refdata/RefShop.h"
#include "refdata/TableDamage.h"

namespace {

template <typename V>
void Rows(const ParsedTable& parsed) {
    fuzz::Require(D2TableMgr::LoadByTable(V::cacheMap, parsed), "LoadByTable returns true");
    fuzz::Require(V::cacheMap.size() <= parsed.size(), "no more rows than the parser accepted");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const ParsedTable parsed = D2TableMgr::LoadTableByText("fuzz", text, 2, 3);
    std::unordered_set<std::string> keys;
    for (const ParsedTable::Row& row : parsed.rows) {
        fuzz::Require(row.cells.size() == parsed.fields.size(), "one cell per field");
        fuzz::Require(keys.insert(row.key).second, "raw keys are unique");
        fuzz::Require(row.line >= 3, "rows start on line 3");
    }
    Rows<RefFloor>(parsed);    // ints and floats
    Rows<RefMission>(parsed);  // enums
    Rows<RefShop>(parsed);     // texts and bools
    TableDamage::Check(parsed, text, "FloorID");
    engine::Lifetime::TearDownAll();  // empties the row caches and the damage record
    base::Log::Clear();
    return 0;
}
