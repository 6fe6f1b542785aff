#pragma once
// One language's messages: the translation of each (context, source text) pair of a PO
// file. Entries without a translation, and fuzzy ones, are left out, so that a lookup
// misses and the caller can fall back to the source text.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "base/PoFile.h"

namespace base {

class Catalogue {
  public:
    Catalogue() = default;
    explicit Catalogue(const PoFile& po);

    // The translation, nullptr when this catalogue has none. An empty context is the
    // entry without msgctxt.
    const std::string* Find(std::string_view context, std::string_view id) const;
    size_t size() const { return size_; }
    // A source text that this catalogue translates into other words in every context it
    // has.
    bool Replaces(std::string_view source) const;

  private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Messages = std::unordered_map<std::string, std::string, Hash, std::equal_to<>>;
    std::unordered_map<std::string, Messages, Hash, std::equal_to<>> byContext_;
    std::unordered_set<std::string, Hash, std::equal_to<>> replaced_;
    size_t size_ = 0;
};

}  // namespace base
