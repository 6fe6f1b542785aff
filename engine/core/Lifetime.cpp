#include "engine/core/Lifetime.h"

#include <vector>

namespace engine {
namespace {
std::vector<std::function<void()>>& Entries() {
    static std::vector<std::function<void()>> entries;
    return entries;
}
}  // namespace

void Lifetime::AtTeardown(std::function<void()> teardown) { Entries().push_back(std::move(teardown)); }

void Lifetime::TearDownAll() {
    // Teardowns may register new entries (a singleton touched while another dies); loop
    // until the list stays empty.
    while (!Entries().empty()) {
        std::function<void()> last = std::move(Entries().back());
        Entries().pop_back();
        if (last) last();
    }
}

}  // namespace engine
