#pragma once
// One product sold for real money: its store id and kind, the price text shown (the
// built-in one until the store reports its localised price), and what it grants.
#include <string>

#include "base/EnumText.h"
#include "engine/services/PurchaseStore.h"

enum class IAPRewardType { NoAds = 0, NoAdsPlus = 1, Diamond = 2 };
BM_ENUM_NAMES(IAPRewardType, NoAds, NoAdsPlus, Diamond)

class IAPData {
  public:
    std::string id;
    engine::PurchaseStore::ProductType productType = engine::PurchaseStore::ProductType::Consumable;
    std::string desc;
    IAPRewardType rewardType = IAPRewardType::Diamond;
    int rewardNum = 0;
    std::string iconStr;
};
