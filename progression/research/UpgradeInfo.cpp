/*
 * Prices, pays for and describes the levels of one research upgrade. The level is loaded on
 * construction and saved on each change, while price and bonus are worked out from it on request.
 * The price of Common research also depends on UpgradeMgr, which sums the ResearchCost bonus over
 * all upgrades that count in the current world, so one upgrade can change the price of others.
 */
#include "progression/research/UpgradeInfo.h"

#include <cmath>

#include "base/NetFormat.h"
#include "base/StringFormat.h"
#include "base/Translations.h"
#include "economy/currency/CurrencyMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "frame/LocalSave.h"
#include "frame/Send.h"
#include "progression/research/UpgradeMgr.h"
#include "refdata/RefUpgrade.h"
#include "refdata/RefWorld.h"

namespace {
std::string LvKey(const RefUpgrade& row) {
    return std::to_string(row.Index) + "_UpgradeLv";
}
}  // namespace

UpgradeInfo::UpgradeInfo(const RefUpgrade* _refUpgrade) : refUpgrade(_refUpgrade) {
    InitData();
}

void UpgradeInfo::SetLv(int value) {
    m_Lv = value;
    LocalSave::SetInt(LvKey(*refUpgrade), value);
}

void UpgradeInfo::InitData() {
    m_Lv = LocalSave::GetInt(LvKey(*refUpgrade), 0, SaveRange::Between(0, refUpgrade->Max));
}

bool UpgradeInfo::IsMax() const {
    return m_Lv >= refUpgrade->Max;
}

float UpgradeInfo::GetLvProgress() const {
    return static_cast<float>(m_Lv) / static_cast<float>(refUpgrade->Max);
}

double UpgradeInfo::GetCost() const {
    const RefUpgrade& row = *refUpgrade;
    if (row.UpgradeType == UpgradeType::Epic) {
        // Single precision on purpose: prices shown and paid must match the table author's.
        const float cost =
            static_cast<float>(row.BaseCost) + row.GrindRate * static_cast<float>(m_Lv);
        return static_cast<double>(cost);
    }
    if (row.UpgradeType != UpgradeType::Common) return 0.0;

    // A Common row naming a world the table lacks is priced as if it were the first world.
    int startFactory = 1;
    if (const RefWorld* world = RefWorld::GetRef(row.WorldID)) startFactory = world->StartFactory;
    // Each factory before the world's first one multiplies the price by 10 to the power
    // maxFloorCount; a start factory of 1 leaves it unchanged.
    const double worldScale = std::pow(10.0, FactoryMgr::maxFloorCount * (startFactory - 1));
    const float r = UpgradeMgr::Instance().GetProfit(ProfitType::ResearchCost);
    float e = static_cast<float>(m_Lv + 1) * 0.43f;
    e = e * row.GrindRate;
    e = e * 2.0f;
    // The whole part of e sets the power of ten and the rest the leading factor. With GrindRate 1,
    // level 0 gives e = 0.86 and 1.86 x the base; level 1 gives e = 1.72 and 10 x 1.72 = 17.2 x
    // the base.
    const int whole = static_cast<int>(e);
    const float frac = std::fmod(e, 1.0f);
    // The discount r is a fraction: 0.2 leaves 80% of the price.
    return std::pow(10.0, whole) * (worldScale * row.BaseCost) * static_cast<double>(frac + 1.0f) *
           static_cast<double>(1.0f - r);
}

// Tests level and money but not the world; callers check IsUnLock or the row's world themselves.
bool UpgradeInfo::CanUpgrade() const {
    if (m_Lv >= refUpgrade->Max) return false;
    const double cost = GetCost();
    switch (refUpgrade->UpgradeType) {
        case UpgradeType::Common:
            return CurrencyMgr::Instance().Gold() >= cost;
        case UpgradeType::Epic:
            return CurrencyMgr::Instance().Diamond() >= cost;
    }
    return false;
}

void UpgradeInfo::Upgrade(bool isFree) {
    if (!isFree) {
        // Must be read before SetLv, since GetCost prices the level after the current one.
        const double cost = GetCost();
        if (refUpgrade->UpgradeType == UpgradeType::Common)
            CurrencyMgr::Instance().AddCoin(-cost);
        else if (refUpgrade->UpgradeType == UpgradeType::Epic)
            CurrencyMgr::Instance().AddDiamond(-cost);
    }
    SetLv(m_Lv + 1);
    Send::SendMsg(SendType::ResearchRefresh);
}

// Because 0 stands for the current level, the bonus of level 0 itself cannot be requested once the
// upgrade has been raised.
float UpgradeInfo::GetProfit(int _lv) const {
    return refUpgrade->Profit * static_cast<float>(_lv == 0 ? m_Lv : _lv);
}

std::string UpgradeInfo::GetProfitStr(int _lv) const {
    const float v = GetProfit(_lv);
    switch (refUpgrade->ProfitType) {
        case ProfitType::ConveyorSpeed:
        case ProfitType::ProductPrice:
        case ProfitType::Efficiency:
        case ProfitType::Revenue:
        case ProfitType::GoldProduct:
        case ProfitType::FreeCash:
            // The bonus is a fraction, so 0.15 reads "+15%".
            return "+" + base::FormatNumber(v, "0%");
        case ProfitType::AutoCollectTime:
        case ProfitType::BoostTime:
            return base::Format(base::Tr("+{0} min"), base::ToText(v));

        case ProfitType::ResearchCost:
            return "-" + base::FormatNumber(v, "0%");
    }
    return {};
}

// Rows of earlier worlds count as locked too: the match is with the current world, not with worlds
// reached.
bool UpgradeInfo::IsUnLock() const {
    return refUpgrade->WorldID == 0 || refUpgrade->WorldID == FactoryMgr::Instance().CurWorldID();
}

int UpgradeInfo::CanFreeUpgradeCount() const {
    return IsUnLock() && m_Lv < refUpgrade->Max && !CanUpgrade() ? 1 : 0;
}
