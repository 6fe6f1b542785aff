/*
 * Groups the farm table's rows into one FarmInfo per FarmID, then answers lookups, the badge check
 * and resets from that map; InitDic must run before any farm can be found.
 */
#include "farm/FarmMgr.h"

#include "refdata/RefFarm.h"

void FarmMgr::InitDic() {
    farmDic.clear();
    for (const RefFarm& row : RefFarm::cacheMap) {
        std::unique_ptr<FarmInfo>& farm = farmDic[row.FarmID];
        if (!farm) farm = std::make_unique<FarmInfo>();
        farm->InitAnimal(&row);
    }
}

FarmInfo* FarmMgr::GetFramInfo(int farmID) const {
    auto it = farmDic.find(farmID);
    return it == farmDic.end() ? nullptr : it->second.get();
}

bool FarmMgr::CanUnlockOrUpgrade() const {
    const FarmInfo* farm = GetFramInfo(1);
    return farm && farm->CanUpgrade();
}

void FarmMgr::ResetAll() {
    for (const auto& [id, farm] : farmDic) farm->ResetAll();
}
