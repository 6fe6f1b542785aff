#pragma once
// The goals of one world and the income multiplier its claimed goals give.
#include <memory>
#include <string>
#include <vector>

#include "progression/achievements/AchievementData.h"

class AchievementInfo {
  public:
    explicit AchievementInfo(int _worldID);

    int worldID;
    // The world's goals in table order.
    std::vector<AchievementData*> dataList;
    // Sum of Profit over the Complete goals (0 when none).
    float TotalProfit = 0.0f;

    void InitAchievement(const RefAchievement* refAchievement);
    // Counts a product for every goal of the world that still counts.
    void AddAchievement(AchievementType type, const std::string& productID, int value);
    // A goal's state or count changed: the goals that still count are gathered again before
    // the next product.
    void GoalChanged() { countingValid_ = false; }
    // Recomputes TotalProfit; a change sends AchievementProfitChange.
    void CheckProfit();
    void Skip();
    void SaveData() const;

  private:
    std::vector<std::unique_ptr<AchievementData>> datas_;
    // The goals of dataList that are Doing and short of their target, in table order (a
    // product makes every other goal return at once; late in a world that is all of them).
    std::vector<AchievementData*> counting_;
    bool countingValid_ = false;
    bool adding_ = false;
};
