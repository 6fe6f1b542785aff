#include "base/Catalogue.h"

namespace base {

Catalogue::Catalogue(const PoFile& po) {
    for (const PoEntry& e : po.entries) {
        if (e.str.empty() || e.fuzzy()) continue;
        if (byContext_[e.context].insert_or_assign(e.id, e.str).second) ++size_;
    }
    // A source text kept as it is in one context may rightly show on screen, whatever the
    // other contexts make of it.
    std::unordered_set<std::string, Hash, std::equal_to<>> kept;
    for (const PoEntry& e : po.entries) {
        if (e.str.empty() || e.fuzzy()) continue;
        (e.str == e.id ? kept : replaced_).insert(e.id);
    }
    for (const std::string& id : kept) replaced_.erase(id);
}

bool Catalogue::Replaces(std::string_view source) const {
    return replaced_.find(source) != replaced_.end();
}

const std::string* Catalogue::Find(std::string_view context, std::string_view id) const {
    const auto c = byContext_.find(context);
    if (c == byContext_.end()) return nullptr;
    const auto m = c->second.find(id);
    return m == c->second.end() ? nullptr : &m->second;
}

}  // namespace base
