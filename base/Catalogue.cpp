#include "base/Catalogue.h"

namespace base {

Catalogue::Catalogue(const PoFile& po) {
    for (const PoEntry& e : po.entries) {
        if (e.str.empty() || e.fuzzy()) continue;
        if (byContext_[e.context].insert_or_assign(e.id, e.str).second) ++size_;
        if (e.str != e.id) replaced_.insert(e.id);
    }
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
