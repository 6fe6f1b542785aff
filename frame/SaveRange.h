#pragma once
// What a stored number may hold. Every number the game reads back, from the store or from a
// cloud document, passes one of these (through LocalSave and CloudSaveMgr): a number that is
// not finite gives the caller's default; one outside [lo, hi] gives the nearest end for
// amounts, counts and levels, and the default for ids, states and time stamps, where the
// nearest value would name something else. The caller's default is always acceptable.
//
//     LocalSave::GetInt(key, 0, SaveRange::Between(0, 25), true);     // a floor level
//     LocalSave::GetLong("OfflineDate", 0, SaveRange::Stamp());
//     LocalSave::GetInt("CurWorldID", 0, SaveRange::Id(WorldExists), true);
#include <cstdint>
#include <limits>

#include "base/EnumText.h"

struct SaveRange {
    enum class Verdict {
        Kept,      // the value as it was
        Nearest,   // out of range: the nearest end
        Default,   // out of range, unknown or not finite: the caller's default
    };

    double lo = 0.0;
    double hi = 0.0;
    // Out of range means the default rather than the nearest end.
    bool exact = false;
    // Ids and kinds: whether the value names something that exists (nullptr: every value
    // in range does).
    bool (*known)(int64_t) = nullptr;

    // Amounts, counts and levels from lo to hi.
    static SaveRange Between(double lo, double hi);
    // Balances: any finite amount (an overspent balance is kept as it is).
    static SaveRange Amount();
    // Counters and earnings: zero or more.
    static SaveRange Count();
    // Unix seconds from 0 (never) to the last second of the year 9999.
    static SaveRange Stamp();
    // States and kinds: lo to hi, each accepted by `known` when given.
    static SaveRange OneOf(int64_t lo, int64_t hi, bool (*known)(int64_t) = nullptr);
    // An id of something that exists (the caller's default, usually 0, stands for none).
    static SaveRange Id(bool (*known)(int64_t));
    // One of the named values of E.
    template <base::NamedEnum E>
    static SaveRange Named() {
        return Id([](int64_t v) { return !base::EnumInfo<E>::FindName(static_cast<E>(v)).empty(); });
    }

    // What `value` becomes; `fallback` is the caller's default.
    double Apply(double value, double fallback, Verdict& verdict) const;
};
