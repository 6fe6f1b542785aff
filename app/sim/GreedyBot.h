#pragma once
// The simulator's attentive player. Once a simulated second it claims what is free to
// claim (achievements, missions, manager hires and levels), enters the next world when it
// can, and buys: of every unlock, level-up and research on offer it picks the one that
// pays for itself soonest, counting the wait for the cash, and buys it when it can
// (collecting first when the pending cash makes the difference). It collects every
// factory of the world every few seconds, watches no ads and never leaves the game.
#include <functional>
#include <string>
#include <vector>

class FloorInfo;
class UpgradeInfo;

class GreedyBot {
  public:
    // What a purchase cost, in cash (research and floors).
    std::function<void(double cost)> onPurchase;
    // The world was left for the next one.
    std::function<void(int fromWorld, int toWorld)> onNextWorld;

    // Once per simulated second.
    void Tick(int64_t second);

    int64_t purchases() const { return purchases_; }

  private:
    struct Option {
        enum Kind { Unlock, Permit, Level, Research } kind;
        FloorInfo* floor = nullptr;
        UpgradeInfo* research = nullptr;
        double cost = 0;
        double researchGain = 0;  // worked out with the offer
        double score = 0;
    };
    void Claim();
    void HireManagers();
    bool TryNextWorld();
    void CollectAll();
    bool BuyBest();
    void Offers(std::vector<Option>& out) const;
    void Buy(const Option& o);
    void Watch(int factoryID);

    std::vector<Option> options_;
    int64_t purchases_ = 0;
    static constexpr int kCollectEvery = 5;
};
