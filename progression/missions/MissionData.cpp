/*
 * Keeps the saved state of one table mission. Construction reads it under a key made from
 * MissionId, and SetMissionState writes each change back, so the key must stay the same between
 * runs.
 */
#include "progression/missions/MissionData.h"

#include <string>

#include "frame/LocalSave.h"
#include "progression/missions/MissionState.h"
#include "refdata/RefMission.h"

namespace {
std::string StateKey(const RefMission* row) {
    return "MissionState_" + std::to_string(row->MissionId);
}
}  // namespace

MissionData::MissionData(const RefMission* row) : refMission(row) {
    InitData();
}

void MissionData::InitData() {
    m_state = static_cast<::MissionState>(
        LocalSave::GetInt(StateKey(refMission), 0, SaveRange::Named<::MissionState>(), true));
}

void MissionData::SetMissionState(::MissionState value) {
    m_state = value;
    LocalSave::SetInt(StateKey(refMission), static_cast<int>(value));
}
