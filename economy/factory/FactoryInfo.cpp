/*
 * Holds a factory's floors and pools what they earn until it is collected. Floors advance through
 * m_Update, earnings gather in the pending balance, and CollectCoin hands that balance to
 * CurrencyMgr; SetCoin is the step that writes it to the store. Income per second is a cached sum
 * that CheckSecondIncome refreshes and OffTimeGain uses, so it has to be current before offline
 * time is paid.
 */
#include "economy/factory/FactoryInfo.h"

#include <cmath>

#include "base/NetFormat.h"
#include "base/StringFormat.h"
#include "economy/currency/CurrencyMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "economy/offline/OfflineMgr.h"
#include "frame/LocalSave.h"
#include "refdata/RefFloor.h"
#include "refdata/RefMap.h"

// Reads the manager's current factory id, so the manager must have loaded it before it creates
// factories.
FactoryInfo::FactoryInfo(int factorID)
    : factoryID(factorID),
      isCurrent_(factorID == FactoryMgr::Instance().CurFactoryID()),
      coinArgs_{std::any(factorID)} {
    refMap = RefMap::GetRef(factoryID);
    coinKey_ = base::Format(FACTORY_COIN_KEY, factoryID);
    // Earnings waiting to be collected: never less than nothing.
    m_coin = LocalSave::GetNumber(coinKey_, 0.0, SaveRange::Count());
}

void FactoryInfo::SetCoin(double value) {
    // Ties go to the even number: 2.5 becomes 2, 3.5 becomes 4.
    m_coin = base::RoundHalfEven(value);
    const std::string text = base::FormatNumber(m_coin, "0");
    // Each collection stores 0 again; the store mostly holds it already.
    if (LocalSave::HasKey(coinKey_) && LocalSave::GetString(coinKey_) == text) return;
    LocalSave::SetString(coinKey_, text);
}

void FactoryInfo::InitFloor(const RefFloor* refFloor) {
    if (GetFloorInfo(refFloor->FloorID)) return;
    floorDic.push_back(std::make_unique<FloorInfo>(this, refFloor));
}

FloorInfo* FactoryInfo::GetFloorInfo(int floorID) const {
    for (const auto& floor : floorDic)
        if (floor->FloorID() == floorID) return floor.get();
    return nullptr;
}

void FactoryInfo::RefreshData() {
    for (const auto& floor : floorDic) floor->RefreshData();
}

void FactoryInfo::RefreshProfit() {
    for (const auto& floor : floorDic) floor->RefreshProfit();
}

void FactoryInfo::m_Update(float speedMul) {
    FloorInfo::UpdateAll(floorDic, speedMul);
}

void FactoryInfo::CollectCoin() {
    // The pending balance is paid in with its fraction, and only then zeroed; the reverse order
    // would pay nothing.
    CurrencyMgr::Instance().AddCoin(m_coin);
    SetCoin(0.0);
}

bool FactoryInfo::IsUnlock() const {
    return !floorDic.empty() && floorDic.front()->Lv() > 0;
}

FloorInfo* FactoryInfo::GetLastFloor(bool isUnlock) const {
    FloorInfo* lastUnlocked = nullptr;
    // With levels 3, 1, 0, 0 this gives the second floor for isUnlock true and the third for
    // false.
    for (const auto& floor : floorDic) {
        if (floor->Lv() <= 0) return isUnlock ? lastUnlocked : floor.get();
        lastUnlocked = floor.get();
    }
    return isUnlock ? lastUnlocked : nullptr;
}

void FactoryInfo::CheckSecondIncome() {
    double sum = 0.0;
    for (const auto& floor : floorDic)
        if (floor->Lv() > 0) sum += floor->GetSecondIncome();
    secondIncome = sum;
}

void FactoryInfo::OffTimeGain(int64_t offTime) {
    // The negated comparison also turns away a NaN income, which would otherwise spoil the pending
    // balance.
    if (offTime <= 0 || !(secondIncome > 0.0)) return;
    const OfflineMgr& offline = OfflineMgr::Instance();
    AddCoin(offline.CountBoostReward(secondIncome, offTime) * offline.GetOffTimeRewardMul());
}

// A factory without floors counts as finished.
bool FactoryInfo::IsFinished() const {
    for (const auto& floor : floorDic)
        if (floor->Lv() <= 0) return false;
    return true;
}

int FactoryInfo::GetCanUpgradeCount() const {
    int n = 0;
    for (const auto& floor : floorDic)
        if (!floor->IsMax() && (floor->CanUnlock() || floor->CanUpgrade())) ++n;
    return n;
}

void FactoryInfo::ResetAll() {
    for (const auto& floor : floorDic) floor->ResetAll();
}
