/*
 * Counts products towards one production goal and closes it as claimed or skipped. AddValue raises
 * the count in memory until the target is met, and Complete then claims the goal and has the
 * owning AchievementInfo sum the multiplier again. The state is stored at each change, while the
 * count waits for SaveData. GoalChanged tells the AchievementInfo when its list of counting goals
 * may be out of date.
 */
#include "progression/achievements/AchievementData.h"

#include <string>

#include "frame/LocalSave.h"
#include "frame/Send.h"
#include "progression/achievements/AchievementInfo.h"
#include "refdata/RefAchievement.h"

namespace {
std::string ValueKey(const RefAchievement& row) {
    return "AchievementCurValue_" + std::to_string(row.Index);
}
std::string StateKey(const RefAchievement& row) {
    return "AchievementState_" + std::to_string(row.Index);
}
}  // namespace

AchievementData::AchievementData(AchievementInfo* _achInfo, const RefAchievement* _refAchievement)
    : achInfo(_achInfo),
      refAchievement(_refAchievement),
      anyProduct_(_refAchievement->ProductID == "0") {
    m_curValue = LocalSave::GetInt(ValueKey(*refAchievement), 0, SaveRange::Count());
    m_state = static_cast<AchievementState>(
        LocalSave::GetInt(StateKey(*refAchievement), static_cast<int>(AchievementState::Doing),
                          SaveRange::Named<AchievementState>()));
}

void AchievementData::SetState(AchievementState value) {
    m_state = value;
    LocalSave::SetInt(StateKey(*refAchievement), static_cast<int>(value));
    achInfo->GoalChanged();
}

void AchievementData::SetCurValue(int value) {
    m_curValue = value;
    achInfo->GoalChanged();
}

bool AchievementData::IsCounting() const {
    return m_state == AchievementState::Doing && m_curValue < GetCondition();
}

// The cast drops the fraction: Difficulty 1.5 and Condition 25 give 37.5, so the target is 37.
int AchievementData::GetCondition() const {
    return static_cast<int>(refAchievement->Difficulty *
                            static_cast<float>(refAchievement->Condition));
}

void AchievementData::AddValue(AchievementType type, const std::string& productID, int value) {
    const RefAchievement& row = *refAchievement;
    if (row.AchievementType != type) return;
    if (!anyProduct_ && row.ProductID != productID) return;
    if (m_state != AchievementState::Doing) return;
    const int target = GetCondition();
    if (m_curValue >= target) return;
    // The sum is not capped, so the count can pass the target: 8 of 10 plus 5 becomes 13.
    m_curValue += value;
    if (m_curValue >= target) {
        // Marked before the message goes out, so the list is already stale when a listener reacts.
        achInfo->GoalChanged();
        Send::SendMsg(SendType::AchievementCanComplete);
    }
}

void AchievementData::Skip() {
    if (m_state == AchievementState::Doing) SetState(AchievementState::Skip);
}

float AchievementData::GetProgress() const {
    return static_cast<float>(m_curValue) / static_cast<float>(GetCondition());
}

bool AchievementData::CanComplete() const {
    return m_state == AchievementState::Doing && m_curValue >= GetCondition();
}

void AchievementData::Complete() {
    if (!CanComplete()) return;
    // CheckProfit sums the goals that are Complete, so the state has to change first.
    SetState(AchievementState::Complete);
    achInfo->CheckProfit();
}

void AchievementData::SaveData() const {
    LocalSave::SetInt(ValueKey(*refAchievement), m_curValue);
}
