#pragma once
// A fixed mission: what is counted, where, the target and the reward.
#include <string>
#include <string_view>

#include "refdata/RefBase.h"
#include "refdata/RefCache.h"
#include "refdata/RefEnums.h"

class RefMission : public RefBase {
  public:
    int MissionId = 0;
    ::MissionType MissionType = ::MissionType{};
    ::MissionMethod MissionMethod = ::MissionMethod{};
    int FactorId = 0;  // 0 = no factory
    int Condition = 0;
    std::string Desc;
    ::RewardType RewardType = ::RewardType{};
    int RewardValue = 0;

    static RefCache<RefMission> cacheMap;
    // The row with `key`; logs "error RefMission key:" and the key when there is none.
    static const RefMission* GetRef(int key);

    std::string_view GetFirstKeyName() const override { return "MissionId"; }
    void LoadByLine(const RowMap& _value, int _line) override;
};
