#pragma once
// A list of parameterless listeners (a button's onClick). A listener is removed by the id
// AddListener returned, or, for a member function, by the same (object, member) pair it
// was added with, so a window can unhook exactly what it hooked in InitMsg.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace engine {

class UIEvent {
  public:
    using ListenerId = uint64_t;

    ListenerId AddListener(std::function<void()> fn);
    template <typename T>
    ListenerId AddListener(T* target, void (T::*method)()) {
        return Add([target, method] { (target->*method)(); }, target, KeyOf(method));
    }
    // False when nothing matched.
    bool RemoveListener(ListenerId id);
    // Removes every listener added with this (object, member) pair.
    template <typename T>
    bool RemoveListener(T* target, void (T::*method)()) {
        return RemoveByKey(target, KeyOf(method));
    }
    void RemoveAllListeners();
    // Calls the listeners in the order they were added. Listeners added or removed by a
    // listener take effect from the next Invoke.
    void Invoke();
    size_t listenerCount() const { return listeners_.size(); }

  private:
    using MethodKey = std::array<unsigned char, 32>;
    template <typename M>
    static MethodKey KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey));
        MethodKey k{};
        std::memcpy(k.data(), &method, sizeof(M));
        return k;
    }
    struct Listener {
        ListenerId id;
        std::function<void()> fn;
        const void* target;
        MethodKey method;
    };
    ListenerId Add(std::function<void()> fn, const void* target, const MethodKey& key);
    bool RemoveByKey(const void* target, const MethodKey& key);

    std::vector<Listener> listeners_;
    ListenerId nextId_ = 1;
};

}  // namespace engine
