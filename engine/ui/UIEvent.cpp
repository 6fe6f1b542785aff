/*
 * Stores listeners in the order added, each with an id and, for member functions, the object and
 * method key used to remove it. Ids count up from 1 and are not reused after a removal.
 */
#include "engine/ui/UIEvent.h"

#include <algorithm>

namespace engine {

UIEvent::ListenerId UIEvent::AddListener(std::function<void()> fn) {
    return Add(std::move(fn), nullptr, MethodKey{});
}

UIEvent::ListenerId UIEvent::Add(std::function<void()> fn, const void* target,
                                 const MethodKey& key) {
    const ListenerId id = nextId_++;
    listeners_.push_back(Listener{id, std::move(fn), target, key});
    return id;
}

bool UIEvent::RemoveListener(ListenerId id) {
    const auto it = std::find_if(listeners_.begin(), listeners_.end(),
                                 [id](const Listener& l) { return l.id == id; });
    if (it == listeners_.end()) return false;
    listeners_.erase(it);
    return true;
}

bool UIEvent::RemoveByKey(const void* target, const MethodKey& key) {
    const size_t before = listeners_.size();
    // A null target matches nothing; otherwise a null object with an empty key would remove the
    // plain function listeners, which are stored that way.
    std::erase_if(listeners_, [&](const Listener& l) {
        return l.target == target && target && l.method == key;
    });
    return listeners_.size() != before;
}

void UIEvent::RemoveAllListeners() {
    listeners_.clear();
}

void UIEvent::Invoke() {
    if (listeners_.empty()) return;
    // A copy: a click handler often closes its window, which unhooks this very list.
    std::vector<std::function<void()>> calls;
    calls.reserve(listeners_.size());
    for (const Listener& l : listeners_) calls.push_back(l.fn);
    // The loop reads only the copy. A listener removed by an earlier one in this round still runs,
    // so whatever it uses must live until Invoke returns.
    for (auto& fn : calls)
        if (fn) fn();
}

}  // namespace engine
