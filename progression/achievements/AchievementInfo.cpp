/*
 * Owns the goals of one world, hands each product to those still counting and keeps the sum of the
 * claimed profits. The goals to visit are cached in counting_, which GoalChanged marks stale and
 * the next product rebuilds.
 */
#include "progression/achievements/AchievementInfo.h"

#include "frame/Send.h"
#include "refdata/RefAchievement.h"

AchievementInfo::AchievementInfo(int _worldID) : worldID(_worldID) {}

void AchievementInfo::InitAchievement(const RefAchievement* refAchievement) {
    datas_.push_back(std::make_unique<AchievementData>(this, refAchievement));
    AchievementData* data = datas_.back().get();
    dataList.push_back(data);
    if (data->State() == AchievementState::Complete) TotalProfit += refAchievement->Profit;
    countingValid_ = false;
}

void AchievementInfo::AddAchievement(AchievementType type, const std::string& productID,
                                     int value) {
    if (adding_) {
        // A listener of a reached goal counted another product: the list being walked stays
        // as it is, so this one walks every goal.
        for (AchievementData* data : dataList) data->AddValue(type, productID, value);
        return;
    }
    if (!countingValid_) {
        counting_.clear();
        for (AchievementData* data : dataList)
            if (data->IsCounting()) counting_.push_back(data);
        // Set before the walk: a goal that reaches its target during it clears the flag again, and
        // setting it afterwards would lose that.
        countingValid_ = true;
    }
    adding_ = true;
    for (AchievementData* data : counting_) data->AddValue(type, productID, value);
    adding_ = false;
}

void AchievementInfo::CheckProfit() {
    float sum = 0.0f;
    for (const AchievementData* data : dataList)
        if (data->State() == AchievementState::Complete) sum += data->refAchievement->Profit;
    // Exact comparison works because loading and this loop add in the same table order, so
    // unchanged states give the same float.
    if (sum != TotalProfit) {
        TotalProfit = sum;
        Send::SendMsg(SendType::AchievementProfitChange);
    }
}

void AchievementInfo::Skip() {
    for (AchievementData* data : dataList) data->Skip();
}

void AchievementInfo::SaveData() const {
    for (const AchievementData* data : dataList) data->SaveData();
}
