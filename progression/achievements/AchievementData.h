#pragma once
// One production goal of a world: its count (saved on focus loss) and its state (saved at
// once).
#include <string>

#include "base/EnumText.h"
#include "refdata/RefEnums.h"

class AchievementInfo;
class RefAchievement;

enum class AchievementState { Doing = 1, Skip = 2, Complete = 3 };
BM_ENUM_NAMES(AchievementState, Doing, Skip, Complete)

class AchievementData {
  public:
    AchievementData(AchievementInfo* _achInfo, const RefAchievement* _refAchievement);

    AchievementInfo* achInfo;
    const RefAchievement* refAchievement;

    int CurValue() const { return m_curValue; }
    // Memory only; SaveData writes it.
    void SetCurValue(int value);
    AchievementState State() const { return m_state; }
    // Stores "AchievementState_{Index}" at once.
    void SetState(AchievementState value);

    // The target: (int)(Difficulty x Condition).
    int GetCondition() const;
    // Counts a product of the goal's kind (or any, for "0") while Doing and short of the
    // target; reaching the target sends AchievementCanComplete.
    void AddValue(AchievementType type, const std::string& productID, int value);
    void Skip();
    float GetProgress() const;
    bool CanComplete() const;
    // Claims the goal (when it can) and raises the world's multiplier.
    void Complete();
    void SaveData() const;

    // Doing and short of the target: the goal still counts products.
    bool IsCounting() const;

  private:
    // The row's ProductID is "0": every product counts.
    bool anyProduct_;
    int m_curValue = 0;
    AchievementState m_state = AchievementState::Doing;
};
