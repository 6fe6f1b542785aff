/*
 * Keeps the farm's buildings in a map by area, which owns them, and passes farm-wide requests on
 * to each.
 */
#include "farm/FarmInfo.h"

#include "base/Log.h"
#include "refdata/RefFarm.h"

void FarmInfo::InitAnimal(const RefFarm* row) {
    if (animalDic.count(row->FarmType)) {
        base::Log::Warning("Repeat type");
        return;
    }
    animalDic.emplace(row->FarmType, std::make_unique<FarmItemInfo>(row));
}

FarmItemInfo* FarmInfo::GetAnimalInfo(FarmType type) const {
    auto it = animalDic.find(type);
    // The pointer stays owned by the map; callers get null for an area without a building.
    return it == animalDic.end() ? nullptr : it->second.get();
}

bool FarmInfo::CanUpgrade() const {
    for (const auto& [type, item] : animalDic)
        if (item->CanUnlock() && item->CanUpgrade()) return true;
    return false;
}

void FarmInfo::ResetAll() {
    for (const auto& [type, item] : animalDic) item->ResetAll();
}

void FarmInfo::Reborn() {
    for (const auto& [type, item] : animalDic) item->Reborn();
}
