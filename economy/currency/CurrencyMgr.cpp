/*
 * Loads the two balances from LocalSave as text and passes each later change through a setter that
 * updates the field, stores the text and then tells the bus, in that order, so a listener that
 * reads the manager already sees the new amount.
 */
#include "economy/currency/CurrencyMgr.h"

#include <cmath>
#include <string>

#include "base/Log.h"
#include "base/NetFormat.h"
#include "frame/LocalSave.h"
#include "frame/Send.h"
#include "frame/Util.h"
#include "refdata/RefEnums.h"

namespace {
// A stored balance: its text as a double; damaged text (or a non-finite number, which the
// game never writes) counts as 0.
double LoadBalance(const char* key) {
    const std::string text = LocalSave::GetString(key, "0", true);
    double v = 0.0;
    if (!Util::TryDoubleParse(text, v)) return 0.0;
    // Text can parse and still yield infinity or NaN, which would spread into every later sum.
    if (!std::isfinite(v)) {
        base::Log::Error(std::string(key) + " " + text + " Error:not a finite amount");
        return 0.0;
    }
    return v;
}
}  // namespace

void CurrencyMgr::SetGold(double value) {
    const double old = m_gold;
    m_gold = base::RoundHalfEven(value);
    LocalSave::SetString(GOLD, base::FormatNumber(value, "0"));
    Send::SendMsg(SendType::GoldChange, value - old, m_gold);
}

void CurrencyMgr::SetDiamond(double value) {
    m_diamond = base::RoundHalfEven(value);
    LocalSave::SetString(DIAMOND_KEY, base::FormatNumber(m_diamond, "0"));
    Send::SendMsg(SendType::DiamondChange);
}

void CurrencyMgr::AddCoin(double value) {
    SetGold(m_gold + value);
    // A change of 0 still sends GoldChange through SetGold but reaches no mission; a purchase
    // arrives as -50 and is reported as 50 spent.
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
