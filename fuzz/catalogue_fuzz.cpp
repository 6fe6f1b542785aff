// Message catalogues of any text: the reader never trips, every entry it keeps is written
// back and read again unchanged, and a catalogue made of it finds each translation it holds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "base/Catalogue.h"
#include "base/PoFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const base::PoFile po = base::PoFile::Parse(text);
    const base::PoFile again = base::PoFile::Parse(base::PoFile::Write({}, po.entries));
    fuzz::Require(again.errors.empty(), "what was written reads without errors");
    fuzz::Require(again.entries.size() == po.entries.size(), "every entry written is read again");
    for (size_t i = 0; i < po.entries.size(); ++i) {
        const base::PoEntry& a = po.entries[i];
        const base::PoEntry& b = again.entries[i];
        fuzz::Require(a.context == b.context && a.hasContext == b.hasContext && a.id == b.id &&
                          a.str == b.str && a.flags == b.flags,
                      "an entry reads back as it was written");
    }
    const base::Catalogue catalogue(po);
    for (const base::PoEntry& e : po.entries) {
        const std::string* found = catalogue.Find(e.context, e.id);
        if (e.str.empty() || e.fuzzy()) continue;
        fuzz::Require(found != nullptr, "a translated entry is found");
    }
    return 0;
}
