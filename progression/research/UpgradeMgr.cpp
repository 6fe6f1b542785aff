/*
 * Builds one UpgradeInfo per table row and answers questions across them: summed bonuses, window
 * listings and the number of affordable upgrades. Init must run first; it creates the objects in
 * infos_, and the other containers point to them. Levels and the current world are read on each
 * call, so results follow a level-up or a change of world without rebuilding anything.
 */
#include "progression/research/UpgradeMgr.h"

#include "economy/factory/FactoryMgr.h"
#include "refdata/RefUpgrade.h"

namespace {
// The last world whose research is listed ahead, locked, while playing an earlier one.
constexpr int kLastPreviewWorld = 102;

bool CountsInWorld(const RefUpgrade& row, int world) {
    return row.WorldID == world || row.WorldID == 0;
}
}  // namespace

void UpgradeMgr::Init() {
    upgradeDic.clear();
    // Destroys the upgrades, so UpgradeInfo pointers taken before a second Init become invalid.
    infos_.clear();
    typeOrder_.clear();
    byProfit_.clear();
    for (const RefUpgrade& row : RefUpgrade::cacheMap) {
        if (!upgradeDic.count(row.UpgradeType)) typeOrder_.push_back(row.UpgradeType);
        infos_.push_back(std::make_unique<UpgradeInfo>(&row));
        upgradeDic[row.UpgradeType].push_back(infos_.back().get());
    }
    // For table rows Common A, Epic B, Common C of one bonus kind, the order becomes A, C, B.
    for (UpgradeType t : typeOrder_)
        for (const UpgradeInfo* info : upgradeDic.at(t))
            byProfit_[info->refUpgrade->ProfitType].push_back(info);
}

float UpgradeMgr::GetProfit(ProfitType type) const {
    const auto kind = byProfit_.find(type);
    if (kind == byProfit_.end()) return 0.0f;
    const int world = FactoryMgr::Instance().CurWorldID();
    float sum = 0.0f;
    for (const UpgradeInfo* info : kind->second) {
        const RefUpgrade& row = *info->refUpgrade;
        if (CountsInWorld(row, world)) sum += row.Profit * static_cast<float>(info->Lv());
    }
    return sum;
}

std::vector<UpgradeInfo*> UpgradeMgr::GetTypeList(UpgradeType type) const {
    const auto it = upgradeDic.find(type);
    if (it == upgradeDic.end()) return {};
    if (type == UpgradeType::Epic) return it->second;
    std::vector<UpgradeInfo*> list;
    if (type != UpgradeType::Common) return list;
    const int world = FactoryMgr::Instance().CurWorldID();
    for (UpgradeInfo* info : it->second) {
        const int w = info->refUpgrade->WorldID;
        // Common rows keep table order. In world 101 this lists the rows of 101 and 102; beyond
        // world 102 it lists just the current world's.
        if (w == world || (w > world && w <= kLastPreviewWorld)) list.push_back(info);
    }
    return list;
}

int UpgradeMgr::GetCanUpgradeCount() const {
    const int world = FactoryMgr::Instance().CurWorldID();
    int count = 0;
    for (const auto& info : infos_)
        if (CountsInWorld(*info->refUpgrade, world) && info->CanUpgrade()) ++count;
    return count;
}

void UpgradeMgr::ResetAll() {
    for (const auto& info : infos_) info->ResetAll();
}
