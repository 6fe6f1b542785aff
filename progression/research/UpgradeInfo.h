#pragma once
// One research upgrade: its table row and the saved level. Prices, the bonus it gives and
// its texts.
#include <string>

class RefUpgrade;

class UpgradeInfo {
  public:
    explicit UpgradeInfo(const RefUpgrade* _refUpgrade);

    const RefUpgrade* refUpgrade;

    int Lv() const { return m_Lv; }
    // Stores "{Index}_UpgradeLv" at once.
    void SetLv(int value);

    void InitData();
    void ResetAll() { InitData(); }

    bool IsMax() const;
    float GetLvProgress() const;
    // Price of the next level: diamonds for Epic, cash for Common.
    double GetCost() const;
    bool CanUpgrade() const;
    // Pays (unless free), raises the level and sends ResearchRefresh. Affordability and the
    // maximum are the caller's tests.
    void Upgrade(bool isFree);
    // Bonus at level _lv (0 = the current level).
    float GetProfit(int _lv) const;
    std::string GetProfitStr(int _lv) const;
    bool IsUnLock() const;
    // 1 when a free level by rewarded ad is offered: unlocked, not at the maximum, and the
    // next level is unaffordable.
    int CanFreeUpgradeCount() const;

  private:
    int m_Lv = 0;
};
