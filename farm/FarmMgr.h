#pragma once
// The farms and their buildings, built from the farm table at start-up.
//
//     FarmItemInfo* shed = FarmMgr::Instance().GetFramInfo(1)->GetAnimalInfo(FarmType::Area1);
//     if (shed->CanUnlock() && shed->CanUpgrade() && !shed->IsMax()) shed->Upgrade();
#include <map>
#include <memory>

#include "farm/FarmInfo.h"
#include "frame/Singleton.h"

class FarmMgr : public Singleton<FarmMgr> {
  public:
    std::map<int, std::unique_ptr<FarmInfo>> farmDic;

    void Init() { InitDic(); }
    void InitDic();
    FarmInfo* GetFramInfo(int farmID) const;
    // Drives the main screen's farm badge: farm 1 has a building to buy or level.
    bool CanUnlockOrUpgrade() const;
    void ResetAll();
    void InitMsg() {}
    void ClearMsg() {}
    void Clear() {}
    void RebornMsg() {}
};
