/*
 * Holds the stored number of one boost item and turns used items into time on the timer of their
 * kind. Each change of the number goes through SetBoostBackpack, which saves it and announces it.
 */
#include "progression/boosts/BoostInfo.h"

#include <string>

#include "base/Log.h"
#include "frame/LocalSave.h"
#include "frame/Send.h"
#include "progression/boosts/BoostMgr.h"
#include "refdata/RefBoost.h"

namespace {
std::string BackpackKey(int index) {
    return "BoostBackpack_" + std::to_string(index);
}
}  // namespace

BoostInfo::BoostInfo(const RefBoost* _ref) : refBoost(_ref), index(_ref->Index) {
    m_boostBackpack = LocalSave::GetInt(BackpackKey(index), 0, SaveRange::Count());
}

void BoostInfo::SetBoostBackpack(int value) {
    m_boostBackpack = value;
    LocalSave::SetInt(BackpackKey(index), value);
    Send::SendMsg(SendType::BoostBackpackChange);
}

void BoostInfo::Use(int count) {
    if (m_boostBackpack - count < 0) {
        base::Log::Error("Not much boost_" + std::to_string(index));
        return;
    }
    // With 3 held and a Time of 600, using 2 leaves 1 and adds 1200 seconds.
    SetBoostBackpack(m_boostBackpack - count);
    BoostMgr::Instance().AddTime(refBoost->BoostType, static_cast<int64_t>(refBoost->Time) * count);
}

void BoostInfo::Add(bool /*showTip*/) {
    SetBoostBackpack(m_boostBackpack + 1);
}
