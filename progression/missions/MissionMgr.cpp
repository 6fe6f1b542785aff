/*
 * Fills the mission slots, feeds them progress and tracks how many can be claimed. A
 * MissionValueAdd message first raises the lasting record, then updates the slots of that kind,
 * then notifies listeners. A claim comes back from MissionInfo through MissionComplete, which
 * refills the slot. Slots point into missionDataList, so that list has to be built before they are
 * loaded.
 */
#include "progression/missions/MissionMgr.h"

#include <algorithm>

#include "base/NetFormat.h"
#include "base/Random.h"
#include "economy/factory/FactoryMgr.h"
#include "frame/LocalSave.h"
#include "frame/ToolMgr.h"
#include "refdata/RefMission.h"

void MissionMgr::Init() {
    missionDataList.clear();
    for (const RefMission& row : RefMission::cacheMap)
        missionDataList.push_back(std::make_unique<MissionData>(&row));
    InitCurMission();
    RefreshMissionTip();
    Send::Listen<&MissionMgr::MissionValueAdd>(SendType::MissionValueAdd, this);
}

void MissionMgr::InitCurMission() {
    for (int i = 0; i < maxSelectMission; ++i) {
        auto info = std::make_unique<MissionInfo>(i);
        // This slot joins curMissionList after the refill, so SlotHolds sees just the slots before
        // it. A target of 0 marks an empty slot.
        if (info->TargetValue() == 0) SetMissionInfo(*info);
        curMissionList.push_back(std::move(info));
    }
}

void MissionMgr::MissionValueAdd(const MsgArgs& objs) {
    const MissionType type = MsgArg<MissionType>(objs, 0);
    const double value = MsgArg<double>(objs, 1);
    const int id = MsgArg<int>(objs, 2);
    // The records table missions read; they only grow.
    if (type == MissionType::UnlockFactory || type == MissionType::ReachFloor ||
        type == MissionType::ReachFloorAny) {
        // UnlockFactory keeps one record whatever id arrives, so its id is dropped from the key.
        const std::string key =
            MissionInfo::RecordKey(type, type == MissionType::UnlockFactory ? 0 : id);
        const double stored = LocalSave::GetNumber(key, 0.0, SaveRange::Count());
        // Here value is a level reached, not an increment: a stored 5 stays 5 when 3 arrives and
        // becomes 7 when 7 arrives.
        if (stored < value)
            LocalSave::SetString(key, base::FormatNumber(base::RoundHalfEven(value), "0"));
    }
    // Runs after the record is written, because table missions reread it in AddValue.
    for (const auto& info : curMissionList)
        if (info->MissionType() == type) info->AddValue(value);
    Send::SendMsg(SendType::MissionValueChange);
    RefreshMissionTip();
}

bool MissionMgr::SlotHolds(MissionType type) const {
    return std::any_of(curMissionList.begin(), curMissionList.end(),
                       [type](const auto& info) { return info->MissionType() == type; });
}

void MissionMgr::SetMissionInfo(MissionInfo& _info) {
    auto idle = std::find_if(missionDataList.begin(), missionDataList.end(),
                             [](const auto& d) { return d->MissionState() == MissionState::Idle; });
    // Just the first idle row is considered. While a slot holds its kind, later rows wait too and
    // the slot gets a random mission.
    if (idle != missionDataList.end() && !SlotHolds((*idle)->refMission->MissionType)) {
        (*idle)->SetMissionState(MissionState::Doing);
        _info.SetData(idle->get());
        return;
    }
    const double income = FactoryMgr::Instance().secondIncome;
    std::vector<MissionType> types;
    for (MissionType t : randomTypeList) {
        // With no income the target would come out as 0, which can never be completed and counts
        // as an empty slot.
        if (income == 0 && (t == MissionType::Earn || t == MissionType::Spend)) continue;
        if (SlotHolds(t)) continue;
        types.push_back(t);
    }
    if (types.empty()) return;  // stays empty: type Null, target 0
    const MissionType type = types[base::Random::Range(0, static_cast<int>(types.size()))];
    const int r = ToolMgr::Instance().RangeWithMax(1, 4);
    const int reward = r + 4;
    // With r = 2 the reward is 6 diamonds, and the target is 6 minutes of play or income x 3 x 10
    // x 60 = 1800 times the income.
    const double target =
        type == MissionType::PlayTime ? static_cast<double>(r + 4) : income * (r + 1) * 10 * 60;
    _info.SetData(type, target, reward);
}

void MissionMgr::MissionComplete(MissionInfo& info) {
    SetMissionInfo(info);
    // The claim may have freed a kind that an empty slot was waiting for, so those slots are tried
    // again after the claimed one.
    for (const auto& other : curMissionList)
        if (other.get() != &info && other->MissionType() == MissionType::Null)
            SetMissionInfo(*other);
    RefreshMissionTip();
}

void MissionMgr::RefreshMissionTip() {
    const int count =
        static_cast<int>(std::count_if(curMissionList.begin(), curMissionList.end(),
                                       [](const auto& info) { return info->CanComplete(); }));
    if (count == completeCount) return;
    completeCount = count;
    Send::SendMsg(SendType::MissionTip);
}

MissionInfo* MissionMgr::GetMissionInfo(int index) const {
    for (const auto& info : curMissionList)
        if (info->MissionIndex == index) return info.get();
    return nullptr;
}

MissionData* MissionMgr::GetMissionData(int missionID) const {
    for (const auto& data : missionDataList)
        if (data->refMission->MissionId == missionID) return data.get();
    return nullptr;
}

// Table states are reloaded first, because refilling an empty slot searches for idle missions. The
// old slots are destroyed, so pointers obtained from GetMissionInfo must be fetched again.
void MissionMgr::ResetAll() {
    for (const auto& data : missionDataList) data->InitData();
    curMissionList.clear();
    InitCurMission();
    // The badge follows the restored slots at once.
    RefreshMissionTip();
}
