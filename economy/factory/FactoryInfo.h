#pragma once
// One factory: its ten floors and the cash they have earned and the player has not yet
// collected (kept with fractions in memory, stored whole on focus loss and on collection).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "economy/floor/FloorInfo.h"
#include "frame/Send.h"

class RefFloor;
class RefMap;

class FactoryInfo {
  public:
    static constexpr const char* FACTORY_COIN_KEY = "Factory{0}_Coin";

    explicit FactoryInfo(int factorID);
    FactoryInfo(const FactoryInfo&) = delete;
    FactoryInfo& operator=(const FactoryInfo&) = delete;

    int factoryID;
    // The floors in the order they were added (table order, lowest FloorID first).
    std::vector<std::unique_ptr<FloorInfo>> floorDic;
    // Sum of the unlocked floors' income per second at the last CheckSecondIncome.
    double secondIncome = 0.0;
    // The factory's look; null when the map table has no row for it.
    const RefMap* refMap = nullptr;
    int maxFloorLv = 25;

    double Coin() const { return m_coin; }
    // Keeps the value rounded half to even and stores it formatted "0".
    void SetCoin(double value);

    void InitFloor(const RefFloor* refFloor);
    FloorInfo* GetFloorInfo(int floorID) const;
    void RefreshData();
    void RefreshProfit();
    void m_Update(float speedMul);
    // Pending balance only (not rounded, not stored); FactoryCoinChange for the factory on
    // screen. (Inline: every delivered product pays through here.)
    void AddCoin(double gain) {
        m_coin = m_coin + gain;
        if (isCurrent_ && Send::HasListener(SendType::FactoryCoinChange))
            Send::SendMsg(SendType::FactoryCoinChange, coinArgs_);
    }
    // The factory the player is looking at (FactoryMgr::CurFactoryID). The manager keeps
    // the answer up to date, since the tick asks it for every floor of every step.
    bool IsCurFactor() const { return isCurrent_; }
    void SaveData() { SetCoin(m_coin); }
    // Moves the pending balance into cash and stores 0.
    void CollectCoin();
    // The ground floor is unlocked.
    bool IsUnlock() const;
    // Stops at the first locked floor: returns it (isUnlock false) or the last unlocked one
    // before it (isUnlock true); null when there is none.
    FloorInfo* GetLastFloor(bool isUnlock) const;
    void CheckSecondIncome();
    // The silent share of offline earnings.
    void OffTimeGain(int64_t offTime);
    bool IsFinished() const;
    int GetCanUpgradeCount() const;
    void ResetAll();

  private:
    friend class FactoryMgr;
    bool isCurrent_ = false;
    double m_coin = 0.0;
    std::string coinKey_;
    MsgArgs coinArgs_;
};
