#pragma once
// Research upgrades by type, the summed bonus per kind the economy reads, and the listings
// of the research window.
#include <map>
#include <memory>
#include <vector>

#include "frame/Singleton.h"
#include "progression/research/UpgradeInfo.h"
#include "refdata/RefEnums.h"

class UpgradeMgr : public Singleton<UpgradeMgr> {
  public:
    // Type -> its upgrades in table order.
    std::map<UpgradeType, std::vector<UpgradeInfo*>> upgradeDic;

    void Init();
    void InitMsg() {}
    void ClearMsg() {}
    void Clear() {}

    // Sum of Profit x Lv over the rows of the current world and of WorldID 0.
    float GetProfit(ProfitType type) const;
    // Epic: every row. Common: the current world's rows, then locked ones up to world 102.
    std::vector<UpgradeInfo*> GetTypeList(UpgradeType type) const;
    int GetCanUpgradeCount() const;
    // Rereads every level (after a cloud restore).
    void ResetAll();

  private:
    std::vector<std::unique_ptr<UpgradeInfo>> infos_;
    // Types in the order the table first names them: sums run in that order, so the float
    // totals do not depend on how the map sorts its keys.
    std::vector<UpgradeType> typeOrder_;
    // Per bonus kind, the upgrades of that kind in the order the sums visit them (every
    // floor asks for four sums whenever research changes, the bot for more every second).
    std::map<ProfitType, std::vector<const UpgradeInfo*>> byProfit_;
};
