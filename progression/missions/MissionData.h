#pragma once
// One fixed mission of the table and its stored state ("MissionState_" + MissionId).
#include "progression/missions/MissionState.h"

class RefMission;

class MissionData {
  public:
    explicit MissionData(const RefMission* refMission);

    const RefMission* refMission;

    ::MissionState MissionState() const { return m_state; }
    // Stores the state at once.
    void SetMissionState(::MissionState value);
    // Reloads the state from the store (after a cloud restore).
    void InitData();

  private:
    ::MissionState m_state = ::MissionState::Idle;
};
