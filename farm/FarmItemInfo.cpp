/*
 * Keeps one building's level, income base and cycle start, and saves each through its setter as it
 * changes. Nothing ticks here: the filled share is worked out from the start time when asked for,
 * and Collect turns a share into coins and moves the start to now. Upgrade runs a whole purchase
 * in order, from paying out the old cycle to the message that announces the new level.
 */
#include "farm/FarmItemInfo.h"

#include <algorithm>

#include "base/NetFormat.h"
#include "base/StringFormat.h"
#include "base/Translations.h"
#include "economy/currency/CurrencyMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "frame/LocalSave.h"
#include "frame/Send.h"
#include "frame/TimeMgr.h"
#include "refdata/RefFarm.h"

namespace {
double Round2(double v) {
    return base::RoundHalfEven(v * 100.0) / 100.0;
}
int64_t Now() {
    return TimeMgr::Instance().GetTimeStamp(true);
}
}  // namespace

FarmItemInfo::FarmItemInfo(const RefFarm* row)
    : refFarm(row), incomeMul(1.8f), collectMinute(5.0f), minIncomeMul(1.5f), subIncomeMul(1.0f) {
    InitData();
}

// The three saved values share this stem, such as 1_FarmAnimal_2_Lv for farm 1, index 2; a changed
// format would lose stored progress.
std::string FarmItemInfo::Key(const char* suffix) const {
    return base::Format("{0}_FarmAnimal_{1}_", refFarm->FarmID, refFarm->Index) + suffix;
}

void FarmItemInfo::SetLv(int value) {
    m_lv = value;
    LocalSave::SetInt(Key("Lv"), value);
}

void FarmItemInfo::SetIncome(double value) {
    m_income = Round2(value);
    LocalSave::SetString(Key("Cash"), base::FormatNumber(m_income, "0.00"));
}

void FarmItemInfo::SetLastTime(int64_t value) {
    m_lastTime = value;
    LocalSave::SetString(Key("LastTime"), base::ToText(value));
}

// The fields are set directly, so that loading does not write them back; FollowClock comes last
// because it needs the loaded start.
void FarmItemInfo::InitData() {
    m_lv = LocalSave::GetInt(Key("Lv"), 0, SaveRange::Between(0, refFarm->MaxLv), true);
    // Cash per second: what the factories earned at a purchase, never less than nothing.
    m_income = LocalSave::GetNumber(Key("Cash"), 0.0, SaveRange::Count());
    m_lastTime = LocalSave::GetLong(Key("LastTime"), 0, SaveRange::Stamp());
    FollowClock();
}

void FarmItemInfo::FollowClock() {
    if (m_lastTime <= 0) return;
    if (const int64_t back = clock_.SetBack(m_lastTime, Key("LastTime")))
        SetLastTime(m_lastTime - back);
}

float FarmItemInfo::CheckProgress() {
    FollowClock();
    if (m_lastTime <= 0) return 0.0f;
    const float elapsed = static_cast<float>(Now() - m_lastTime);
    // With 150 s gone the share is 0.5; past 300 s it stays at 1, so waiting longer earns nothing
    // more.
    return std::clamp(elapsed / (collectMinute * 60.0f), 0.0f, 1.0f);
}

double FarmItemInfo::GetCost() const {
    return refFarm->GrindRate * 2.0f + static_cast<float>(m_lv);
}

bool FarmItemInfo::IsMax() const {
    return m_lv >= refFarm->MaxLv;
}

bool FarmItemInfo::CanUnlock() const {
    // World 102 gives 2 + 1 = 3 and opens indexes up to 3. UnlockWorldID is the reverse, 100 + (3
    // - 1) = 102, and must change with it.
    return FactoryMgr::Instance().CurWorldID() % 100 + 1 >= refFarm->Index;
}

int FarmItemInfo::UnlockWorldID() const {
    return 100 + std::max(1, refFarm->Index - 1);
}

const char* FarmItemInfo::Title(FarmType type) {
    switch (type) {
        case FarmType::Area1: return base::MsgId("Dairy Barn");
        case FarmType::Area2: return base::MsgId("Berry Orchard");
        case FarmType::Area3: return base::MsgId("Beehive Meadow");
    }
    return base::MsgId("Dairy Barn");
}


bool FarmItemInfo::CanUpgrade() const {
    return CurrencyMgr::Instance().Diamond() >= GetCost();
}

double FarmItemInfo::GetIncome() const {
    return m_income * (collectMinute * 60.0f) * incomeMul;
}

void FarmItemInfo::Collect(float progress) {
    CurrencyMgr::Instance().AddCoin(m_income * (collectMinute * 60.0f) * incomeMul * progress);
    SetLastTime(Now());
}

void FarmItemInfo::Upgrade() {
    // The old cycle is paid first, while m_income still holds the base it was filled at.
    if (m_lv >= 1) {
        const float progress = CheckProgress();
        if (progress > 0) Collect(progress);
    }
    // The price depends on m_lv, so it is taken before the level rises.
    CurrencyMgr::Instance().AddDiamond(-GetCost());
    SetLv(m_lv + 1);
    if (m_lv == 1) SetLastTime(Now());

    const double a = Round2(FactoryMgr::Instance().secondIncome);
    const double c = m_income;
    double next;
    if (c <= 0 || a > c) {
        next = a;
    } else {
        // The closer the base gets to 1.5 x the factories' income, the slower it grows.
        const double q = c / a;
        float m = minIncomeMul;
        if (q >= minIncomeMul) {
            double t = q / minIncomeMul;
            m = minIncomeMul - subIncomeMul;
            int k = 2;
            while (t > 1) {
                t /= m;
                m = minIncomeMul - subIncomeMul * static_cast<float>(k);
                k += 1;
            }
        }
        // With factories at 100, a base of 120 has q = 1.2 and grows by 1.5 to 180; a base of 200
        // lands on the 1.1 floor and becomes 220.
        m = std::clamp(m, 1.1f, minIncomeMul);
        next = c * m;
    }
    SetIncome(next);
    Send::SendMsg(SendType::FarmItemUpgrade, refFarm->FarmID, refFarm->Index);
}

// Level and base stay; cash gathered so far in the cycle is dropped, not paid.
void FarmItemInfo::Reborn() {
    SetLastTime(Now());
}
