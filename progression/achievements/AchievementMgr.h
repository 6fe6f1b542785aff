#pragma once
// Production goals per world: counts every product of the current world, drops the open
// goals of earlier worlds when a later world is entered, and gives each world's multiplier.
#include <map>
#include <memory>
#include <vector>

#include "frame/Send.h"
#include "frame/Singleton.h"
#include "progression/achievements/AchievementInfo.h"

class AchievementMgr : public Singleton<AchievementMgr> {
  public:
    // World id -> its goals (only worlds with at least one row).
    std::map<int, AchievementInfo*> infoDic;

    void Init();
    // [AchievementType, string product key, int amount], counted for the current world.
    void AddAchievement(const MsgArgs& objs);
    AchievementInfo* GetInfo(int worldID) const;
    float GetProfit(int worldID) const;
    // Every open goal of the worlds below worldID is dropped.
    void Skip(int worldID);
    // Focus lost: writes every count.
    void SaveData() const;
    std::vector<AchievementData*> GetDataList() const;
    int GetCanCompleteCount() const;

  private:
    void OnWorldChange(const MsgArgs& objs);
    std::vector<std::unique_ptr<AchievementInfo>> infos_;
    // The world whose goals the last product counted for, and its goals (looked up again
    // when the world changes).
    static constexpr int kNoWorld = -1;
    int countingWorld_ = kNoWorld;
    AchievementInfo* countingInfo_ = nullptr;
};
