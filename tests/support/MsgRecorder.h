/*
 * Each chosen type gets its own tap, whose address goes to Send as the callback target. On
 * delivery the static callback reads the recorder and the type from that tap and appends to the
 * log, which the query methods then search. A tap points back at its recorder, so the recorder
 * must stay at one address while registered.
 */
#pragma once
// Records the bus messages of the chosen identifiers, in delivery order, with copies of
// their arguments, so a test can check what an operation announced and with which types.
#include <any>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "frame/Send.h"
#include "refdata/RefEnums.h"

class MsgRecorder {
  public:
    struct Entry {
        SendType type;
        MsgArgs args;
    };

    explicit MsgRecorder(std::initializer_list<SendType> types) {
        for (SendType t : types) {
            // Taps are held by pointer because the bus keeps their raw addresses; growing the
            // vector moves the pointers, not the taps.
            taps_.push_back(std::make_unique<Tap>(Tap{this, t}));
            Send::RegisterMsg(t, BroadcastCallBack(taps_.back().get(), &Record));
        }
    }
    ~MsgRecorder() {
        // With the bus singleton already gone there is nothing to unregister from.
        if (!Send::HasInstance()) return;
        for (const auto& tap : taps_)
            Send::UnregisterMsg(tap->type, BroadcastCallBack(tap.get(), &Record));
    }

    std::vector<Entry> log;

    std::vector<SendType> Types() const {
        std::vector<SendType> out;
        for (const Entry& e : log) out.push_back(e.type);
        return out;
    }
    size_t Count(SendType t) const {
        size_t n = 0;
        for (const Entry& e : log) n += e.type == t;
        return n;
    }
    // The pointer refers into the log, so the next recorded message or Clear can invalidate it;
    // nullptr when the type was not seen.
    const Entry* Last(SendType t) const {
        for (auto it = log.rbegin(); it != log.rend(); ++it)
            if (it->type == t) return &*it;
        return nullptr;
    }
    void Clear() { log.clear(); }

    // "int,int,bool": the exact argument types of an entry.
    static std::string Signature(const MsgArgs& args) {
        // Arguments holding int 3 and true give "int,bool"; no arguments give an empty string.
        std::string s;
        for (const std::any& a : args) {
            if (!s.empty()) s += ',';
            s += TypeName(a.type());
        }
        return s;
    }

  private:
    struct Tap {
        MsgRecorder* owner;
        SendType type;
    };
    static void Record(void* target, const MsgArgs& args) {
        Tap* tap = static_cast<Tap*>(target);
        tap->owner->log.push_back({tap->type, args});
    }
    static std::string TypeName(const std::type_info& t) {
        if (t == typeid(int)) return "int";
        if (t == typeid(int64_t)) return "long";
        if (t == typeid(float)) return "float";
        if (t == typeid(double)) return "double";
        if (t == typeid(bool)) return "bool";
        if (t == typeid(std::string)) return "string";
        if (t == typeid(MissionType)) return "MissionType";
        if (t == typeid(AchievementType)) return "AchievementType";
        return t.name();
    }
    std::vector<std::unique_ptr<Tap>> taps_;
};
