#pragma once
// One farm: at most one building per area.
#include <map>
#include <memory>

#include "farm/FarmItemInfo.h"
#include "refdata/RefEnums.h"

class RefFarm;

class FarmInfo {
  public:
    std::map<FarmType, std::unique_ptr<FarmItemInfo>> animalDic;

    // Adds the row's building; a second building for an area is skipped ("Repeat type").
    void InitAnimal(const RefFarm* row);
    FarmItemInfo* GetAnimalInfo(FarmType type) const;
    // Some building is open and affordable (the level limit is not looked at).
    bool CanUpgrade() const;
    void ResetAll();
    void Reborn();
};
