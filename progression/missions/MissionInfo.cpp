/*
 * Runs one mission slot, whose content comes from one of two sources. With missionData set,
 * target, reward and kind come from the table row and progress from a shared record; without it,
 * all four come from keys that end in the slot index. Both SetData overloads save the new content
 * and end in RefreshData, which loads the fields from the source in force. CompleteMission empties
 * the slot before it asks MissionMgr for a new mission.
 */
#include "progression/missions/MissionInfo.h"

#include "base/NetFormat.h"
#include "base/Translations.h"
#include "economy/currency/CurrencyMgr.h"
#include "frame/LocalSave.h"
#include "frame/Send.h"
#include "progression/missions/MissionData.h"
#include "progression/missions/MissionMgr.h"
#include "refdata/RefMission.h"

namespace {
// Progress and targets: whole amounts, zero or more.
double LoadNumber(const std::string& key) {
    return base::RoundHalfEven(LocalSave::GetNumber(key, 0.0, SaveRange::Count()));
}
bool MissionExists(int64_t id) {
    return MissionMgr::Instance().GetMissionData(static_cast<int>(id)) != nullptr;
}
}  // namespace

MissionInfo::MissionInfo(int _index) : MissionIndex(_index) {
    InitData();
    RefreshData();
}

std::string MissionInfo::SlotKey(const char* prefix) const {
    return prefix + std::to_string(MissionIndex);
}

// MissionMgr writes the records under this key and RefreshData reads them, so both must build it
// here. ReachFloor with id 3 gives "ReachFloor_3"; id 0 gives the bare type name.
std::string MissionInfo::RecordKey(::MissionType type, int id) {
    std::string key = base::EnumName(type);
    if (id != 0) {
        key.push_back('_');
        key += std::to_string(id);
    }
    return key;
}

void MissionInfo::SetDataID(int value) {
    m_dataID = value;
    LocalSave::SetInt(SlotKey("MissionDataID_"), value);
}

void MissionInfo::SetCurValue(double value) {
    m_curValue = base::RoundHalfEven(value);
    if (!missionData)
        LocalSave::SetString(SlotKey("MissionCur_"), base::FormatNumber(m_curValue, "0"));
}

void MissionInfo::SetTargetValue(double value) {
    m_targetValue = base::RoundHalfEven(value);
    LocalSave::SetString(SlotKey("MissionTarget_"), base::FormatNumber(m_targetValue, "0"));
}

void MissionInfo::SetReward(int value) {
    m_reward = value;
    LocalSave::SetInt(SlotKey("MissionReward_"), value);
}

void MissionInfo::SetMissionType(::MissionType value) {
    m_type = value;
    LocalSave::SetInt(SlotKey("MissionType_"), static_cast<int>(value));
}

// The lookup goes through MissionMgr's missionDataList, which must be filled before a slot is
// constructed.
void MissionInfo::InitData() {
    m_dataID = LocalSave::GetInt(SlotKey("MissionDataID_"), 0, SaveRange::Id(MissionExists), true);
    missionData = m_dataID != 0 ? MissionMgr::Instance().GetMissionData(m_dataID) : nullptr;
}

void MissionInfo::RefreshData() {
    if (missionData) {
        const RefMission& row = *missionData->refMission;
        m_targetValue = base::RoundHalfEven(static_cast<double>(row.Condition));
        m_reward = row.RewardValue;
        m_type = row.MissionType;
        // With missionData set, this changes the field in memory and leaves the slot's own
        // progress key untouched.
        SetCurValue(LoadNumber(RecordKey(row.MissionType, row.FactorId)));
        return;
    }
    m_targetValue = LoadNumber(SlotKey("MissionTarget_"));
    m_reward = LocalSave::GetInt(SlotKey("MissionReward_"), 0, SaveRange::Count());
    m_type = static_cast<::MissionType>(
        LocalSave::GetInt(SlotKey("MissionType_"), 0, SaveRange::Named<::MissionType>()));
    m_curValue = LoadNumber(SlotKey("MissionCur_"));
}

void MissionInfo::SetData(::MissionType _type, double _target, int _reward) {
    // A random mission never shares the slot with a table mission.
    if (missionData || m_dataID != 0) {
        // Must be cleared before SetCurValue(0) below, which skips the store while missionData is
        // set, and before RefreshData, which would otherwise load the table row again.
        missionData = nullptr;
        SetDataID(0);
    }
    SetMissionType(_type);
    SetTargetValue(_target);
    SetReward(_reward);
    SetCurValue(0);
    RefreshData();
}

void MissionInfo::SetData(MissionData* data) {
    missionData = data;
    SetDataID(data->refMission->MissionId);
    SetCurValue(0);
    // Replaces the zero with the record, so progress made before the mission was offered counts.
    RefreshData();
}

// For a table mission the argument is ignored: MissionMgr has already updated the record, and this
// rereads it.
void MissionInfo::AddValue(double value) {
    if (missionData)
        RefreshData();
    else
        SetCurValue(m_curValue + value);
}

bool MissionInfo::CanComplete() const {
    // An empty slot has target 0 and progress 0, so the first test alone would let it be claimed.
    return m_curValue >= m_targetValue && m_targetValue > 0;
}

void MissionInfo::CompleteMission() {
    if (!CanComplete()) return;
    // Paid first, because SetReward(0) below wipes the amount.
    CurrencyMgr::Instance().AddDiamond(m_reward);
    SetTargetValue(0);
    // The refill skips kinds that a slot still holds, so this slot must give up its kind before
    // MissionComplete runs.
    SetMissionType(::MissionType::Null);
    if (missionData) {
        missionData->SetMissionState(MissionState::Complete);
        missionData = nullptr;
    }
    SetDataID(0);
    SetReward(0);
    MissionMgr::Instance().MissionComplete(*this);
    // Sent after the refill, so listeners that look up the slot find its next mission, or an empty
    // slot.
    Send::SendMsg(SendType::MissionComplete, MissionIndex);
}

std::string MissionInfo::GetDesc() const {
    if (missionData) return base::Tr("mission", missionData->refMission->Desc);
    switch (m_type) {
        case ::MissionType::PlayTime:
            return base::Tr("Play for {0} min");
        case ::MissionType::Earn:
            return base::Tr("Earn {0} cash");
        case ::MissionType::Spend:
            return base::Tr("Spend {0} cash");
        default:
            return "";
    }

}
