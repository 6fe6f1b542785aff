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
    void AddAchievement(AchievementType type, const std::string& productID, int value);
    // Recomputes TotalProfit; a change sends AchievementProfitChange.
    void CheckProfit();
    void Skip();
    void SaveData() const;

  private:
    std::vector<std::unique_ptr<AchievementData>> datas_;
};
