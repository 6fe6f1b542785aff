#pragma once
// One production floor of a factory: its stored level, build timer, prestige and reset
// flag; prices and income; level-up; the production cycle with its conveyor products and
// tap accelerations. Formulas are evaluated in RefreshData, never per step.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "economy/floor/ConveyorRides.h"
#include "economy/floor/ProduceAcc.h"
#include "economy/floor/ProductInfo.h"
#include "frame/ClockWatch.h"
#include "frame/Send.h"

class FactoryInfo;
class FloorCardInfo;
class RefFloor;

class FloorInfo {
  public:
    FloorInfo(FactoryInfo* factory, const RefFloor* refFloor);
    FloorInfo(const FloorInfo&) = delete;
    FloorInfo& operator=(const FloorInfo&) = delete;

    FactoryInfo* factoryInfo;
    const RefFloor* refFloor;
    float refreshTime = 1.0f;
    // Build time in minutes after manager bonuses.
    float unlockTime = 0.0f;
    // Production clock (unlocked) or the once-a-second build-timer check (locked).
    float curTime = 0.0f;
    float productTime = 0.0f;
    float speed = 0.0f;
    float baseSpeed = 0.55f;
    double gain = 0.0;
    float productMoveTime = 1.0f;
    float distance = 1.0f;
    float baseDataMul = 1.0f;
    std::vector<std::unique_ptr<ProductInfo>> productList;
    int accStep = 0;
    float accSpeed = 1.0f;
    float accMaxSpeed = 1.0f;
    std::vector<ProduceAcc> accList;
    int curStepLv = 0;
    double curPrestigeProfit = 1.0;
    int maxPrestigeLv = 10;
    float conveyorSpeedMul = 1.0f;
    float productPriceMul = 1.0f;
    float efficiencyMul = 1.0f;
    float revenueMul = 1.0f;
    // Never decreases.
    float achieveProfit = 1.0f;
    FloorCardInfo* cardInfo = nullptr;
    // The last level-up came from a card choice that included a rewarded ad.
    bool adUnlock = false;
    int worldID = 0;
    int productTypeID = 0;
    int productID = 0;
    static constexpr float prestigeProfitMulList[10] = {3, 3, 3, 3, 1.5f, 1.5f, 1.5f, 1, 1, 1};

    // --- identity --------------------------------------------------------------------------
    int FloorID() const;
    int Factory() const;
    // Position within the factory, 1 (ground floor) to 10.
    int Position() const;
    bool IsCurFactor() const;

    // --- stored values (each setter stores at once) -------------------------------------------
    int Lv() const { return m_lv; }
    void SetLv(int value);
    int64_t StartUnlockTime() const { return m_startUnlockTime; }
    void SetStartUnlockTime(int64_t value);
    int PrestigeLv() const { return m_prestigeLv; }
    void SetPrestigeLv(int value);
    bool FloorReset() const { return m_floorReset; }
    void SetFloorReset(bool value);

    void InitData();
    void RefreshProductID();
    // Research and achievement factors, then RefreshData.
    void RefreshProfit();
    // Every derived value; FloorUpgrade for the factory on screen.
    void RefreshData();

    // --- prices and income ---------------------------------------------------------------------
    float GetSpeed() const { return SpeedAt(m_lv); }
    // Cash per product before the research, achievement and card factors.
    double GetGain() const { return GainAt(m_lv); }
    double GetUnlockCost() const;
    double GetUpgradeCost() const { return UpgradeCostAt(m_lv); }
    bool CanUnlock() const;
    bool CanUpgrade() const;
    bool IsMax() const;
    // Cash per second at the running taps and boost.
    double GetSecondIncome() const;
    // The same values for another level, all other factors as they are now (what the next
    // level would bring; the floor panel and the simulator's bot compare them).
    float SpeedAt(int lv) const;
    double GainAt(int lv) const;
    double UpgradeCostAt(int lv) const;
    double SecondIncomeAt(int lv) const;

    // --- operations ------------------------------------------------------------------------
    // The one operation that unlocks a floor or raises its level. It never refuses: callers
    // test CanUnlock / CanUpgrade first.
    void Upgrade(bool isFree, bool skipTime, bool adSelectCard);
    void m_Update(float speedMul);
    // m_Update of every floor, in order: a factory's step (next to m_Update, so that the
    // step of each floor is compiled into the loop).
    static void UpdateAll(const std::vector<std::unique_ptr<FloorInfo>>& floors, float speedMul);
    void Produce();
    ProductInfo& GetProduct();
    // Pays gain into the factory's pending balance.
    void AddCoin();
    void Acc();
    void AccStepChange(int add);
    void ResetAll();

    // --- build timer -------------------------------------------------------------------------
    // Minutes.
    float GetUnlockTime() const;
    float GetUnlockTimeProgress() const;
    // A clock set back (ClockWatch) moves the build's start back by as much, so that it never
    // takes longer than its build time. Start-up and the running timer call it.
    void FollowClock();
    double GetSkipCost() const;
    bool CanSkipUnlockTime() const;
    void SkipUnlockTime(bool isAD);

    // --- prestige -----------------------------------------------------------------------------
    // 2 to the power lv (0 = the current prestige level).
    double GetPrestigeProfit(int lv) const;
    bool CanShowPrestige() const;
    bool IsPrestigeMax() const;
    void PrestigeUpgrade();

  private:
    void UpdateLocked();
    // ProduceProgress for the scene.
    void ShowProduction();
    // The conveyor's step while the scene watches: every riding product's progress is sent,
    // in list order, and arrivals are paid.
    void ShowRides();
    // The products that arrived with this step, for nobody watching.
    void PayArrivals();
    void UpdateAccs();
    // A product has arrived: it is free again and the floor is paid.
    void Arrive(ProductInfo& product);
    void RefreshAchievementArgs();

    int m_lv = 0;
    int64_t m_startUnlockTime = 0;
    ClockWatch clock_;
    int m_prestigeLv = 0;
    bool m_floorReset = false;
    bool achievementKeySet_ = false;

    std::string lvKey_;
    std::string startUnlockTimeKey_;
    std::string prestigeKey_;
    std::string interKey_;
    ConveyorRides rides_;
    // Argument lists of the per-step messages, reused so that a step allocates nothing.
    MsgArgs progressArgs_;
    MsgArgs earnArgs_;
    MsgArgs achievementArgs_;
};
