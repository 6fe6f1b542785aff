/*
 * Holds the mission table, filled by LoadByLine and searched by key through GetRef.
 */
#include "refdata/RefMission.h"

RefCache<RefMission> RefMission::cacheMap;

const RefMission* RefMission::GetRef(int key) {
    return cacheMap.Lookup(key, "error RefMission key:");
}

void RefMission::LoadByLine(const RowMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    MissionId = GetInt("MissionId");
    MissionType = GetEnum<::MissionType>("MissionType");
    MissionMethod = GetEnum<::MissionMethod>("MissionMethod");
    // An empty cell also reads as 0, so it means no factory.
    FactorId = GetInt("FactorId");
    Condition = GetInt("Condition");
    Desc = GetString("Desc");
    // An empty cell gives Coin.
    RewardType = GetEnum<::RewardType>("RewardType");
    RewardValue = GetInt("RewardValue");
}
