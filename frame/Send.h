#pragma once
// The message bus. Managers send a SendType with an ordered list of boxed arguments; views
// and a few managers listen. Delivery is synchronous, in registration order, over a copy of
// the listener list, so that:
//   1. listeners run in the order in which they were first registered;
//   2. a listener registered during a dispatch is not called in that dispatch;
//   3. a listener unregistered during a dispatch is still called in it if it comes later;
//   4. sending from inside a listener is delivered at once, depth first;
//   5. an exception thrown by a listener leaves SendMsg and skips the remaining listeners.
// Arguments keep their exact type: an int must be read as int, a long as int64_t.
#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "frame/SendType.h"
#include "frame/Singleton.h"

using MsgArgs = std::vector<std::any>;

// Reads argument `i` with its exact type (throws std::bad_any_cast on a wrong type: a bug).
template <typename T>
const T& MsgArg(const MsgArgs& args, size_t i) {
    return std::any_cast<const T&>(args.at(i));
}

// Overwrites argument `i` of an argument list that a sender keeps and reuses, in place
// when it already holds a T (no new box for a message sent every step).
template <typename T>
void SetMsgArg(MsgArgs& args, size_t i, T value) {
    if (T* slot = std::any_cast<T>(&args.at(i)))
        *slot = value;
    else
        args[i] = value;
}

// A callback value: (target object, handler). Two values are equal when both match, so an
// unregistration built the same way as the registration removes it.
class BroadcastCallBack {
public:
    using Thunk = void (*)(void* target, const MsgArgs& args);

    template <auto Method, typename C>
    static BroadcastCallBack Of(C* target) {
        return BroadcastCallBack(target, &Invoke<Method, C>);
    }
    BroadcastCallBack(void* target, Thunk thunk) : target_(target), thunk_(thunk) {}

    void operator()(const MsgArgs& args) const { thunk_(target_, args); }
    bool operator==(const BroadcastCallBack& o) const { return target_ == o.target_ && thunk_ == o.thunk_; }
    void* target() const { return target_; }

private:
    template <auto Method, typename C>
    static void Invoke(void* target, const MsgArgs& args) {
        (static_cast<C*>(target)->*Method)(args);
    }
    void* target_;
    Thunk thunk_;
};

// Generic registry for any identifier enumeration T; K is the concrete singleton.
template <typename T, typename K>
class BaseSend : public Singleton<K> {
public:
    void BaseRegisterMsg(T type, const BroadcastCallBack& cb) {
        std::vector<BroadcastCallBack>& list = ListFor(type);
        for (const auto& c : list)
            if (c == cb) return;
        list.push_back(cb);
        NoteListened(Index(type), true);
    }
    void BaseUnregisterMsg(T type, const BroadcastCallBack& cb) {
        const size_t i = Index(type);
        if (i >= broadcastTable.size() || !present[i]) return;
        auto& list = broadcastTable[i];
        for (auto it = list.begin(); it != list.end(); ++it)
            if (*it == cb) {
                list.erase(it);
                NoteListened(i, !list.empty());
                return;
            }
    }
    void BaseSendMsg(T type, const MsgArgs& args) {
        const size_t i = Index(type);
        if (i >= broadcastTable.size() || !present[i]) return;
        const auto& list = broadcastTable[i];
        const size_t n = list.size();
        if (n == 0) return;
        // Dispatch over a copy (small lists stay on the stack).
        constexpr size_t kInline = 16;
        if (n <= kInline) {
            alignas(BroadcastCallBack) unsigned char buf[kInline * sizeof(BroadcastCallBack)];
            BroadcastCallBack* copy = reinterpret_cast<BroadcastCallBack*>(buf);
            for (size_t k = 0; k < n; ++k) new (&copy[k]) BroadcastCallBack(list[k]);
            for (size_t k = 0; k < n; ++k) copy[k](args);
        } else {
            const std::vector<BroadcastCallBack> copy = list;
            for (const auto& c : copy) c(args);
        }
    }
    size_t ListenerCount(T type) const {
        const size_t i = Index(type);
        return i < broadcastTable.size() ? broadcastTable[i].size() : 0;
    }
    // ListenerCount(type) > 0, answered from one word for the first identifiers.
    bool BaseHasListener(T type) const {
        const size_t i = Index(type);
        if (i < kListenedBits) return (listened_ >> i) & 1u;
        return ListenerCount(type) > 0;
    }

protected:
    // Identifier value -> listener list. Lists, once created, are never removed.
    std::vector<std::vector<BroadcastCallBack>> broadcastTable;
    std::vector<bool> present;

private:
    static constexpr size_t kListenedBits = 64;
    static size_t Index(T type) { return static_cast<size_t>(static_cast<int>(type)); }
    void NoteListened(size_t i, bool listened) {
        if (i >= kListenedBits) return;
        const uint64_t bit = uint64_t{1} << i;
        listened_ = listened ? (listened_ | bit) : (listened_ & ~bit);
    }
    // Bit i: identifier i has at least one listener.
    uint64_t listened_ = 0;
    std::vector<BroadcastCallBack>& ListFor(T type) {
        const size_t i = Index(type);
        if (i >= broadcastTable.size()) {
            broadcastTable.resize(i + 1);
            present.resize(i + 1, false);
        }
        present[i] = true;
        return broadcastTable[i];
    }
};

class Send : public BaseSend<SendType, Send> {
public:
    static void RegisterMsg(SendType type, const BroadcastCallBack& cb) { Instance().BaseRegisterMsg(type, cb); }
    static void UnregisterMsg(SendType type, const BroadcastCallBack& cb) {
        Instance().BaseUnregisterMsg(type, cb);
    }
    // A message with no data passes the one shared empty list.
    static void SendMsg(SendType type) { Instance().BaseSendMsg(type, Empty()); }
    static void SendMsg(SendType type, const MsgArgs& args) { Instance().BaseSendMsg(type, args); }
    template <typename A, typename... Rest>
        requires(!std::is_same_v<std::decay_t<A>, MsgArgs>)
    static void SendMsg(SendType type, A&& first, Rest&&... rest) {
        MsgArgs args;
        args.reserve(1 + sizeof...(Rest));
        args.emplace_back(Box(std::forward<A>(first)));
        (args.emplace_back(Box(std::forward<Rest>(rest))), ...);
        Instance().BaseSendMsg(type, args);
    }
    // Text arguments travel as std::string, whatever literal the sender wrote.
    template <typename V>
    static decltype(auto) Box(V&& v) {
        if constexpr (std::is_convertible_v<V, const char*> || std::is_same_v<std::decay_t<V>, std::string_view>)
            return std::string(v);
        else
            return std::forward<V>(v);
    }
    // Whether anyone listens to `type`: a sender whose arguments cost something to fill in
    // (a message every step) asks first and leaves them alone when nobody would read them.
    static bool HasListener(SendType type) { return Instance().BaseHasListener(type); }
    static const MsgArgs& Empty() {
        static const MsgArgs empty;
        return empty;
    }

    // Registers / unregisters this->Method for `type` (the usual way to listen).
    template <auto Method, typename C>
    static void Listen(SendType type, C* self) {
        RegisterMsg(type, BroadcastCallBack::Of<Method>(self));
    }
    template <auto Method, typename C>
    static void Unlisten(SendType type, C* self) {
        UnregisterMsg(type, BroadcastCallBack::Of<Method>(self));
    }
};
