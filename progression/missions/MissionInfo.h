#pragma once
// One of the three mission slots: a table mission (its progress read from the records) or
// a random one (play, earn or spend; kept in the slot's own keys), or empty.
#include <string>

#include "refdata/RefEnums.h"

class MissionData;

class MissionInfo {
  public:
    // Loads the slot from the store.
    explicit MissionInfo(int _index);

    int MissionIndex;
    // The table mission in the slot; null for a random mission or an empty slot.
    MissionData* missionData = nullptr;

    // MissionId of the table mission, 0 otherwise; stored under "MissionDataID_" + slot.
    int DataID() const { return m_dataID; }
    void SetDataID(int value);
    // Setting rounds to a whole number (halves to even). The progress is stored only for a
    // random mission (a table mission reads it from the records).
    double CurValue() const { return m_curValue; }
    void SetCurValue(double value);
    double TargetValue() const { return m_targetValue; }
    void SetTargetValue(double value);
    int Reward() const { return m_reward; }
    void SetReward(int value);
    ::MissionType MissionType() const { return m_type; }
    void SetMissionType(::MissionType value);

    void InitData();
    void RefreshData();
    // A random mission.
    void SetData(::MissionType _type, double _target, int _reward);
    // A table mission.
    void SetData(MissionData* data);
    void AddValue(double value);
    bool CanComplete() const;
    // Pays the reward and lets the manager refill the slot.
    void CompleteMission();
    // The entry's format text in the player's language ({0} the target; a table mission
    // with a factory: {0} the factory, {1} the target).
    std::string GetDesc() const;

    // The progress record of a mission kind: the type name, then "_" and the id unless 0.
    static std::string RecordKey(::MissionType type, int id);

  private:
    std::string SlotKey(const char* prefix) const;
    int m_dataID = 0;
    double m_curValue = 0.0;
    double m_targetValue = 0.0;
    int m_reward = 0;
    ::MissionType m_type = ::MissionType::Null;
};
