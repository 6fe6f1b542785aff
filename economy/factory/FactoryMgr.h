#pragma once
// Every factory and through them every floor; the current world and factory; the economy
// tick of each fixed step (production, conveyor rides, taps, the speed boost and
// auto-collect of the current world); and the relay of the events that change income.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "economy/factory/FactoryInfo.h"
#include "frame/Send.h"
#include "frame/Singleton.h"
#include "progression/boosts/FlyRewardType.h"

class RefFloor;
class RefWorld;

class FactoryMgr : public Singleton<FactoryMgr> {
  public:
    static constexpr std::array<int, 5> floorStepList{1, 5, 10, 15, 25};
    static constexpr int maxFloorCount = 10;
    static constexpr int accStepCount = 12;
    static constexpr float maxCollectTime = 600.0f;
    static constexpr float maxBoostTime = 300.0f;
    static constexpr float boostMul = 2.0f;
    static constexpr float newBalanceMul = 3.0f;
    static constexpr const char* CUR_FACTORY_ID_KEY = "CurFactoryID";
    static constexpr const char* CUR_WORLD_ID_KEY = "CurWorldID";

    // The current world's row; null when the table has none for CurWorldID.
    const RefWorld* refWorld = nullptr;
    // Factories in table order; they own their floors.
    std::vector<std::unique_ptr<FactoryInfo>> factoryDic;
    // Sum of every factory's income per second (every world) at the last CheckSecondIncome.
    double secondIncome = 0.0;
    bool autoCollect = false;
    float collectTime = 0.0f;
    float lastCollectTime = 0.0f;
    float offsetCollectTime = 1.0f;
    bool boostOpen = false;
    float boostTime = 0.0f;
    // Research extensions in seconds.
    float extraAutoTime = 0.0f;
    float extraBoostTime = 0.0f;

    int CurFactoryID() const { return m_curFactoryID; }
    // Stores the id and sends FactoryChange.
    void SetCurFactoryID(int value);
    int CurWorldID() const { return m_curWorldID; }
    void SetCurWorldID(int value);

    // InitData, WorldChange [world], InitDic, RefreshProfit, InitMsg.
    void Init();
    void InitData();
    void InitDic();
    void RefreshProfit();
    void InitMsg();
    void ClearMsg();
    void Clear() { ClearMsg(); }

    void OpenAutoCollect(const MsgArgs& objs);
    void OpenBoost(const MsgArgs& objs);
    // Collects every factory of the current world; FactoryCoinChange [CurFactoryID].
    void TotalCollect();
    void CheckSecondIncome();
    // The same after a change to one factory's floors: the totals of the other factories
    // are as the last recomputation left them, unless the speed boost has started or ended
    // since (then every factory is recomputed).
    void CheckSecondIncome(FactoryInfo& changed);
    // The economy tick of one fixed step.
    void m_Update();
    bool IsThisWorld(int factoryID) const;
    // Focus lost: every pending balance is rounded and stored.
    void SaveData();
    static int GetStepLv(int lv, int& preLv, int& nextLv);
    // Worlds from 105 on have no portal onward.
    bool HasPortal() const;
    // Enters the next world: FactoryChange, then WorldChange [world, start factory].
    void NextWorld();
    // Whole seconds left of the speed boost or auto-collect.
    int GetTime(FlyRewardType type) const;
    int GetWorldID(int factoryID) const;
    // The factory the navigation arrows lead to; 0 when there is none.
    int GetNextID(int curFactoryID, bool right) const;
    FactoryInfo* GetInfo(int factoryID) const;
    // The factories of the current world, in table order: the ones the tick advances.
    // Gathered again whenever the world row or the factory list has changed.
    const std::vector<FactoryInfo*>& WorldFactories();
    static float GetGrindRate(const RefFloor& refFloor);
    static double GetFloorUnlockCost(const RefFloor& refFloor, const RefFloor& preFloor);
    static double GetFloorUpgradeCost(const RefFloor& refFloor);
    void ResetAll();

    // Bus handlers (InitMsg).
    // [long offline seconds]: every factory of every world takes its offline share.
    void OfflineTimeGain(const MsgArgs& objs);
    void CEOUpgrade(const MsgArgs& objs);
    void UpgradeRefresh(const MsgArgs& objs);
    void AchievementProfitChange(const MsgArgs& objs);

  private:
    // Sets the id and tells every factory whether it is the one on screen.
    void MarkCurrentFactory(int factoryID);

    int m_curFactoryID = 1;
    int m_curWorldID = 0;
    std::map<int, FactoryInfo*> byID_;
    // What worldFactories_ was gathered for.
    struct WorldKey {
        const RefWorld* row = nullptr;
        int start = 0, end = 0;
        size_t factories = 0;
        bool operator==(const WorldKey&) const = default;
    };
    std::vector<FactoryInfo*> worldFactories_;
    WorldKey worldFactoriesKey_;
    // boostOpen when every factory's total was last recomputed.
    bool incomeBoost_ = false;
};
