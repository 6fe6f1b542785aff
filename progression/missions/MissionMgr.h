#pragma once
// The three mission slots: table missions in table order while one of a free kind is left,
// random ones (play, earn, spend) otherwise; progress from MissionValueAdd, the records that
// table missions read, and the badge count of missions ready to claim.
//
//     MissionInfo* slot = MissionMgr::Instance().GetMissionInfo(0);
//     if (slot->CanComplete()) slot->CompleteMission();   // pays, refills, MissionComplete
#include <memory>
#include <vector>

#include "frame/Send.h"
#include "frame/Singleton.h"
#include "progression/missions/MissionData.h"
#include "progression/missions/MissionInfo.h"
#include "refdata/RefEnums.h"

class MissionMgr : public Singleton<MissionMgr> {
  public:
    static constexpr int maxSelectMission = 3;

    // Every table mission in table order.
    std::vector<std::unique_ptr<MissionData>> missionDataList;
    // The slots, index 0 to 2.
    std::vector<std::unique_ptr<MissionInfo>> curMissionList;
    // Slots ready to claim at the last RefreshMissionTip.
    int completeCount = 0;
    const std::vector<MissionType> randomTypeList{MissionType::PlayTime, MissionType::Earn,
                                                  MissionType::Spend};

    void Init();
    void Clear() {}
    // Loads the slots; a slot found with target 0 is refilled.
    void InitCurMission();
    // [MissionType type, double value, int id]
    void MissionValueAdd(const MsgArgs& objs);
    // Refills one slot: the first idle table mission unless a slot holds its kind, else a
    // random mission of a kind no slot holds (earn and spend need an income); else empty.
    void SetMissionInfo(MissionInfo& _info);
    void MissionComplete(MissionInfo& info);
    // Sends MissionTip when the number of missions ready to claim changed.
    void RefreshMissionTip();
    MissionInfo* GetMissionInfo(int index) const;
    MissionData* GetMissionData(int missionID) const;
    // After a cloud restore: table states and slots reloaded from the store.
    void ResetAll();

  private:
    bool SlotHolds(MissionType type) const;
};
