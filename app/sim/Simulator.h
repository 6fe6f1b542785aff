#pragma once
// The economy simulator: the real managers with the packaged tables, on a manual clock and
// an in-memory store (or a data directory's store), stepped at the fixed step as fast as
// the machine goes, with a bot at the controls. Reports one line per simulated hour, the
// time each world took and the real-time factor; optionally one CSV row per minute.
#include <cstdint>
#include <iosfwd>
#include <vector>

#include "app/sim/SimOptions.h"

class Simulator {
  public:
    explicit Simulator(SimOptions options) : options_(std::move(options)) {}

    int Run(std::ostream& out, std::ostream& err);

    struct WorldRecord {
        int world = 0;
        double start = 0;           // simulated seconds
        double end = -1;            // left for the next world; -1 while it is still being played
        double finished = -1;       // every floor of the world unlocked
        double firstPurchase = -1;  // first purchase that cost something, from the world's start
        double lastPurchase = 0;
        double longestWait = 0;  // longest stretch without a purchase
        int64_t purchases = 0;
    };
    const std::vector<WorldRecord>& worlds() const { return worlds_; }

  private:
    bool Boot(std::ostream& err);
    void OnPurchase(double now, double cost);
    void OnNextWorld(double now, int toWorld);
    void CheckFinished(double now);
    void Summary(std::ostream& out) const;

    SimOptions options_;
    std::vector<WorldRecord> worlds_;
    double minuteLongestWait_ = 0;  // since the last CSV row
};
