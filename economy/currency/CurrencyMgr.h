#pragma once
// Cash ("Gold") and diamonds: both balances, kept whole, stored at every change as plain
// decimal text and announced on the bus. Every purchase and reward goes through AddCoin
// and AddDiamond; the manager never refuses a change (callers test affordability), except
// one that would leave a balance that is not a finite number.
#include "frame/Singleton.h"

class CurrencyMgr : public Singleton<CurrencyMgr> {
  public:
    static constexpr const char* GOLD = "Gold";
    static constexpr const char* DIAMOND_KEY = "Diamond";

    double Gold() const { return m_gold; }
    // Keeps the value rounded half to even, stores it formatted "0" (from the argument) and
    // sends GoldChange with (value - old balance, new balance).
    void SetGold(double value);
    double Diamond() const { return m_diamond; }
    // Keeps and stores the value rounded half to even; sends DiamondChange.
    void SetDiamond(double value);

    // Cash change; earnings and spendings also feed the mission tracker (Earn / Spend).
    void AddCoin(double value);
    void AddDiamond(double value);

    void Init() { InitData(); }
    // Reads both balances; text that does not parse, or a number that is not finite, gives 0
    // (and an error line).
    void InitData();
    void ResetAll() { InitData(); }
    void Clear() {}

  private:
    double m_gold = 0.0;
    double m_diamond = 0.0;
};
