#include "economy/currency/CurrencyMgr.h"

#include <cmath>
#include <string>

#include "base/Log.h"
#include "base/NetFormat.h"
#include "frame/LocalSave.h"
#include "frame/Send.h"
#include "refdata/RefEnums.h"

namespace {
// A stored balance: any finite amount (an overspent one included); damaged text or a
// number that is not finite counts as 0.
double LoadBalance(const char* key) {
    return LocalSave::GetNumber(key, 0.0, SaveRange::Amount(), true);
}

// A balance that is not a finite number would read back as damaged and be lost at the next
// start, so a change that makes one is refused.
bool Finite(const char* key, double value) {
    if (std::isfinite(value)) return true;
    base::Log::Error(std::string(key) + " change refused: " + base::ToText(value) +
                     " is not an amount");
    return false;
}
}  // namespace

void CurrencyMgr::SetGold(double value) {
    if (!Finite(GOLD, value)) return;
    const double old = m_gold;
    m_gold = base::RoundHalfEven(value);
    LocalSave::SetString(GOLD, base::FormatNumber(value, "0"));
    Send::SendMsg(SendType::GoldChange, value - old, m_gold);
}

void CurrencyMgr::SetDiamond(double value) {
    if (!Finite(DIAMOND_KEY, value)) return;
    m_diamond = base::RoundHalfEven(value);
    LocalSave::SetString(DIAMOND_KEY, base::FormatNumber(m_diamond, "0"));
    Send::SendMsg(SendType::DiamondChange);
}

void CurrencyMgr::AddCoin(double value) {
    if (!Finite(GOLD, m_gold + value)) return;
    SetGold(m_gold + value);
    if (value > 0)
        Send::SendMsg(SendType::MissionValueAdd, MissionType::Earn, value, 0);
    else if (value < 0)
        Send::SendMsg(SendType::MissionValueAdd, MissionType::Spend, std::fabs(value), 0);
}

void CurrencyMgr::AddDiamond(double value) {
    SetDiamond(m_diamond + value);
}

void CurrencyMgr::InitData() {
    m_gold = LoadBalance(GOLD);
    m_diamond = LoadBalance(DIAMOND_KEY);
}
