#pragma once
// One segment of the spin wheel and what it pays: cash worth Value seconds of the current
// income, or Value diamonds.
class RefSpin;

class SpinInfo {
  public:
    explicit SpinInfo(const RefSpin* row) : refSpin(row) {}

    const RefSpin* refSpin;

    // Coin: income per second x Value; Item: 1; Diamond (and anything else): Value.
    double GetRewardValue() const;
    // Pays the prize (an Item pays nothing).
    void GetReward() const;
};
