/*
 * Builds the factories from the floor table, ticks those of the current world, times automatic
 * collection and the speed boost, and prices floors. Init loads the saved factory and world ids,
 * creates the factories and then subscribes to the message bus, whose messages start the timers,
 * pay offline time and refresh profits. The current world's row, refWorld, decides which factories
 * tick and are collected; without a row all of them do.
 */
#include "economy/factory/FactoryMgr.h"

#include "base/Log.h"
#include "config/JsonMgr.h"
#include "engage/KelAdManager.h"
#include "engine/core/Time.h"
#include "frame/LocalSave.h"
#include "progression/research/UpgradeMgr.h"
#include "refdata/RefFloor.h"
#include "refdata/RefWorld.h"

#include <algorithm>
#include <cmath>

namespace {
// A world the game can be in: from the first world of the table to the one after the last
// (the portal of the last world of a shorter table leads there; a world without a row
// counts every factory as its own).
bool WorldExists(int64_t id) {
    if (RefWorld::cacheMap.empty()) return false;
    int64_t first = RefWorld::cacheMap.At(0).Index;
    int64_t last = first;
    for (const RefWorld& row : RefWorld::cacheMap) {
        first = std::min<int64_t>(first, row.Index);
        last = std::max<int64_t>(last, row.Index);
    }
    return id >= first && id <= last + 1;
}
bool FactoryExists(int64_t id) {
    for (const RefFloor& row : RefFloor::cacheMap)
        if (row.Factory == id) return true;
    return false;
}
}  // namespace

void FactoryMgr::SetCurFactoryID(int value) {
    // The id and the flags change before the message goes out, so listeners of FactoryChange
    // already see the new factory.
    MarkCurrentFactory(value);
    LocalSave::SetInt(CUR_FACTORY_ID_KEY, value);
    Send::SendMsg(SendType::FactoryChange);
}

void FactoryMgr::SetCurWorldID(int value) {
    m_curWorldID = value;
    LocalSave::SetInt(CUR_WORLD_ID_KEY, value);
}

void FactoryMgr::Init() {
    // Factories ask for the current factory id while being built, so the saved ids are loaded
    // first. Handlers are attached last, once the factories they act on exist.
    InitData();
    Send::SendMsg(SendType::WorldChange, m_curWorldID);
    InitDic();
    RefreshProfit();
    InitMsg();
}

void FactoryMgr::InitData() {
    MarkCurrentFactory(LocalSave::GetInt(CUR_FACTORY_ID_KEY, 1, SaveRange::Id(FactoryExists), true));
    m_curWorldID = LocalSave::GetInt(CUR_WORLD_ID_KEY, 0, SaveRange::Id(WorldExists), true);
    // 0 means there is no usable saved world; the first row of the table is taken and stored at
    // once.
    if (m_curWorldID == 0 && !RefWorld::cacheMap.empty())
        SetCurWorldID(RefWorld::cacheMap.At(0).Index);
    // Has to be set before the check below, because IsThisWorld accepts every factory while
    // refWorld is null.
    refWorld = RefWorld::GetRef(m_curWorldID);
    // Each value may be sound on its own and still not belong to the other (two saves
    // mixed): the player looks at the world's first factory.
    if (refWorld && !IsThisWorld(m_curFactoryID)) {
        base::Log::Warning("CurFactoryID " + std::to_string(m_curFactoryID) +
                           " is not in world " + std::to_string(m_curWorldID) + ", using " +
                           std::to_string(refWorld->StartFactory));
        MarkCurrentFactory(refWorld->StartFactory);
        LocalSave::SetInt(CUR_FACTORY_ID_KEY, m_curFactoryID);
    }
}

void FactoryMgr::MarkCurrentFactory(int factoryID) {
    m_curFactoryID = factoryID;
    // Factories answer IsCurFactor from this cached flag, so changing m_curFactoryID without this
    // loop would leave the wrong one announcing its coins.
    for (const auto& factory : factoryDic) factory->isCurrent_ = factory->factoryID == factoryID;
}

const std::vector<FactoryInfo*>& FactoryMgr::WorldFactories() {
    // The list is rebuilt when the world row, its bounds or the number of factories differs from
    // the last build. Replacing a factory without changing the count would go unnoticed.
    const WorldKey key{refWorld, refWorld ? refWorld->StartFactory : 0,
                       refWorld ? refWorld->EndFactory : 0, factoryDic.size()};
    if (key != worldFactoriesKey_) {
        worldFactories_.clear();
        for (const auto& factory : factoryDic)
            if (IsThisWorld(factory->factoryID)) worldFactories_.push_back(factory.get());
        worldFactoriesKey_ = key;
    }
    return worldFactories_;
}

void FactoryMgr::InitDic() {
    Kel::KelAdManager& ads = Kel::KelAdManager::Instance();
    for (const RefFloor& row : RefFloor::cacheMap) {
        FactoryInfo* factory = GetInfo(row.Factory);
        if (!factory) {
            // Factories live behind unique_ptr, so the raw pointers in byID_ and worldFactories_
            // survive growth of factoryDic.
            factoryDic.push_back(std::make_unique<FactoryInfo>(row.Factory));
            factory = factoryDic.back().get();
            byID_[row.Factory] = factory;
        }
        factory->InitFloor(&row);
        const FloorInfo* floor = factory->GetFloorInfo(row.FloorID);
        if (floor && floor->Lv() > 0 && ads.ADLastFloor() < row.FloorID)
            ads.SetADLastFloor(row.FloorID);
    }
    CheckSecondIncome();
}

void FactoryMgr::RefreshProfit() {
    const UpgradeMgr& research = UpgradeMgr::Instance();
    // A research profit of 2 lengthens the limit by 2 * 60 = 120, on the scale of the summed
    // fixedDeltaTime.
    extraAutoTime = research.GetProfit(ProfitType::AutoCollectTime) * 60.0f;
    extraBoostTime = research.GetProfit(ProfitType::BoostTime) * 60.0f;
    for (const auto& factory : factoryDic) factory->RefreshProfit();
}

void FactoryMgr::InitMsg() {
    Send::Listen<&FactoryMgr::OfflineTimeGain>(SendType::OfflineTimeGain, this);
    Send::Listen<&FactoryMgr::CEOUpgrade>(SendType::CEOUpgrade, this);
    Send::Listen<&FactoryMgr::OpenAutoCollect>(SendType::OpenAutoCollect, this);
    Send::Listen<&FactoryMgr::OpenBoost>(SendType::OpenBoost, this);
    Send::Listen<&FactoryMgr::UpgradeRefresh>(SendType::ResearchRefresh, this);
    Send::Listen<&FactoryMgr::AchievementProfitChange>(SendType::AchievementProfitChange, this);
}

void FactoryMgr::ClearMsg() {
    Send::Unlisten<&FactoryMgr::OfflineTimeGain>(SendType::OfflineTimeGain, this);
    Send::Unlisten<&FactoryMgr::CEOUpgrade>(SendType::CEOUpgrade, this);
    Send::Unlisten<&FactoryMgr::OpenAutoCollect>(SendType::OpenAutoCollect, this);
    Send::Unlisten<&FactoryMgr::OpenBoost>(SendType::OpenBoost, this);
    Send::Unlisten<&FactoryMgr::UpgradeRefresh>(SendType::ResearchRefresh, this);
    Send::Unlisten<&FactoryMgr::AchievementProfitChange>(SendType::AchievementProfitChange, this);
}

void FactoryMgr::OfflineTimeGain(const MsgArgs& objs) {
    const int64_t offTime = MsgArg<int64_t>(objs, 0);
    // Factories outside the current world are paid too; the amount lands in their pending
    // balances, not in cash.
    for (const auto& factory : factoryDic) factory->OffTimeGain(offTime);
}

void FactoryMgr::CEOUpgrade(const MsgArgs&) {
    for (const auto& factory : factoryDic) factory->RefreshData();
}

void FactoryMgr::UpgradeRefresh(const MsgArgs&) {
    RefreshProfit();
}
void FactoryMgr::AchievementProfitChange(const MsgArgs&) {
    RefreshProfit();
}

void FactoryMgr::OpenAutoCollect(const MsgArgs&) {
    autoCollect = true;
    // Opening again while it runs restarts the period; the time left is not added.
    collectTime = 0.0f;
    lastCollectTime = 0.0f;
    TotalCollect();
    Send::SendMsg(SendType::AutoCollectOpen, true);
}

void FactoryMgr::OpenBoost(const MsgArgs&) {
    // A second boost also restarts the clock. Cached incomes are not recomputed here; the switch
    // is noticed later, when incomeBoost_ differs from boostOpen.
    boostTime = 0.0f;
    boostOpen = true;
    Send::SendMsg(SendType::SpeedBoostOpen, true);
}

void FactoryMgr::TotalCollect() {
    for (const auto& factory : factoryDic)
        if (IsThisWorld(factory->factoryID)) factory->CollectCoin();
    // CollectCoin does not announce the emptied pending balance, so one message for the current
    // factory follows the loop.
    Send::SendMsg(SendType::FactoryCoinChange, m_curFactoryID);
}

void FactoryMgr::CheckSecondIncome() {
    double sum = 0.0;
    for (const auto& factory : factoryDic) {
        factory->CheckSecondIncome();
        sum += factory->secondIncome;
    }
    secondIncome = sum;
    incomeBoost_ = boostOpen;
}

void FactoryMgr::CheckSecondIncome(FactoryInfo& changed) {
    // If the boost switched since the last full sum, the other factories' cached incomes belong to
    // the old state, so everything is recomputed.
    if (incomeBoost_ != boostOpen) {
        CheckSecondIncome();
        return;
    }
    changed.CheckSecondIncome();
    double sum = 0.0;
    for (const auto& factory : factoryDic) sum += factory->secondIncome;
    secondIncome = sum;
}

void FactoryMgr::m_Update() {
    const float dt = engine::Time::fixedDeltaTime();
    // Taken before the timers run, so the step in which the boost expires is still produced at
    // boosted speed.
    const float speedMul = boostOpen ? boostMul : 1.0f;
    for (FactoryInfo* factory : WorldFactories()) factory->m_Update(speedMul);
    if (autoCollect) {
        collectTime = collectTime + dt;
        // Tested before the expiry below, so a collection due in the last step still takes place.
        if (collectTime - lastCollectTime >= offsetCollectTime) {
            lastCollectTime = collectTime;
            TotalCollect();
        }
        if (collectTime >= maxCollectTime + extraAutoTime) {
            collectTime = 0.0f;
            lastCollectTime = 0.0f;
            autoCollect = false;
            Send::SendMsg(SendType::AutoCollectOpen, false);
        }
    }
    if (boostOpen) {
        boostTime = boostTime + dt;
        if (boostTime >= maxBoostTime + extraBoostTime) {
            boostTime = 0.0f;
            boostOpen = false;
            Send::SendMsg(SendType::SpeedBoostOpen, false);
        }
    }
}

bool FactoryMgr::IsThisWorld(int factoryID) const {
    if (!refWorld) return true;
    return refWorld->StartFactory <= factoryID && factoryID <= refWorld->EndFactory;
}

void FactoryMgr::SaveData() {
    for (const auto& factory : factoryDic) factory->SaveData();
}

// Counts the steps reached, one equal to lv included. With steps 10, 25, 50 and lv 30 it returns
// 2, preLv 25 and nextLv 50; at lv 60 nextLv stays 50. The list must be non-empty and ascending.
int FactoryMgr::GetStepLv(int lv, int& preLv, int& nextLv) {
    int count = 0;
    preLv = 0;
    nextLv = floorStepList.back();
    bool nextFound = false;
    for (const int step : floorStepList) {
        if (step <= lv) {
            ++count;
            preLv = step;
        } else if (!nextFound) {
            nextLv = step;
            nextFound = true;
        }
    }
    return count;
}

bool FactoryMgr::HasPortal() const {
    return refWorld && m_curWorldID < 105;
}

void FactoryMgr::NextWorld() {
    SetCurWorldID(m_curWorldID + 1);
    // refWorld moves on before SetCurFactoryID sends FactoryChange; listeners would otherwise see
    // the new factory beside the old world's range.
    refWorld = RefWorld::GetRef(m_curWorldID);
    if (!refWorld) {
        // No row for the next world: stay on the current factory (every factory then counts
        // as part of the world).
        Send::SendMsg(SendType::WorldChange, m_curWorldID, m_curFactoryID);
        return;
    }
    const int start = refWorld->StartFactory;
    SetCurFactoryID(start);
    Send::SendMsg(SendType::WorldChange, m_curWorldID, start);
}

// Truncates: 59.9 left gives 59. The counters return to 0 on expiry, so a finished timer reports
// its full length, not 0.
int FactoryMgr::GetTime(FlyRewardType type) const {
    switch (type) {
        case FlyRewardType::Boost:
            return static_cast<int>(maxBoostTime + extraBoostTime - boostTime);
        case FlyRewardType::AutoCollect:
            return static_cast<int>(maxCollectTime + extraAutoTime - collectTime);
        default:
            return 0;
    }
}

int FactoryMgr::GetWorldID(int factoryID) const {
    const RefWorld* last = nullptr;
    for (const RefWorld& row : RefWorld::cacheMap) {
        // The first row ending at or after the id wins, which needs rows in ascending order. With
        // ends 5 and 10, factory 6 belongs to the second world, and so does 12, past the last end.
        if (row.EndFactory >= factoryID) return row.Index;
        last = &row;
    }
    return last ? last->Index : 0;
}

// Returns 0 when there is nowhere to move. Going right also needs the current factory unlocked;
// going left tests only the start bound.
int FactoryMgr::GetNextID(int curFactoryID, bool right) const {
    if (right) {
        // Without a world row the factory count stands in for the last id, which fits ids running
        // from 1 without gaps.
        const int end = refWorld ? refWorld->EndFactory : static_cast<int>(factoryDic.size());
        if (end >= curFactoryID + 1 && GetInfo(curFactoryID + 1)) {
            const FactoryInfo* cur = GetInfo(curFactoryID);
            return cur && cur->IsUnlock() ? curFactoryID + 1 : 0;
        }
        return 0;
    }
    const int start = refWorld ? refWorld->StartFactory : 1;
    return curFactoryID > start ? curFactoryID - 1 : 0;
}

FactoryInfo* FactoryMgr::GetInfo(int factoryID) const {
    const auto it = byID_.find(factoryID);
    return it == byID_.end() ? nullptr : it->second;
}

float FactoryMgr::GetGrindRate(const RefFloor& refFloor) {
    float rate = static_cast<float>(refFloor.GrindRate);
    if (JsonMgr::Instance().GetJsonInfo().new_balance) rate *= newBalanceMul;
    return rate;
}

double FactoryMgr::GetFloorUnlockCost(const RefFloor& refFloor, const RefFloor& preFloor) {
    // Floor 3 above a floor whose rate is 0.5 costs 2 * 10^4 * 1.5 = 30000.
    const double p = std::pow(10.0, refFloor.FloorID + 1);
    return (p + p) * static_cast<double>(GetGrindRate(preFloor) + 1.0f);
}

double FactoryMgr::GetFloorUpgradeCost(const RefFloor& refFloor) {
    // Floor 3 at its own rate of 0.5 gives 10^3 * 4 * 0.5 = 2000.
    return std::pow(10.0, refFloor.FloorID) * 4.0 * static_cast<double>(GetGrindRate(refFloor));
}

void FactoryMgr::ResetAll() {
    // Re-reads the store, so saved ids return to their defaults only if they were cleared
    // beforehand.
    InitData();
    for (const auto& factory : factoryDic) factory->ResetAll();
}
