/*
 * Groups the achievement rows by world and routes messages to the matching AchievementInfo. Init
 * builds the groups and then listens: AddAchievement counts a product for the current world, and
 * WorldChange drops the open goals of lower worlds. The queries read from the same groups, and a
 * world without rows gives no goals and a profit of 0.
 */
#include "progression/achievements/AchievementMgr.h"

#include <string>

#include "economy/factory/FactoryMgr.h"
#include "refdata/RefAchievement.h"

void AchievementMgr::Init() {
    infoDic.clear();
    infos_.clear();
    // The cached pointer refers to an object that infos_.clear() has just freed, so it is reset
    // with it.
    countingWorld_ = kNoWorld;
    countingInfo_ = nullptr;
    for (const RefAchievement& row : RefAchievement::cacheMap) {
        // A reference into the map: a new world starts as nullptr, and the assignment below fills
        // its entry.
        AchievementInfo*& info = infoDic[row.WorldID];
        if (!info) {
            infos_.push_back(std::make_unique<AchievementInfo>(row.WorldID));
            info = infos_.back().get();
        }
        info->InitAchievement(&row);
    }
    Send::Listen<&AchievementMgr::OnWorldChange>(SendType::WorldChange, this);
    Send::Listen<&AchievementMgr::AddAchievement>(SendType::AddAchievement, this);
}

void AchievementMgr::OnWorldChange(const MsgArgs& objs) {
    Skip(MsgArg<int>(objs, 0));
}

void AchievementMgr::AddAchievement(const MsgArgs& objs) {
    const int world = FactoryMgr::Instance().CurWorldID();
    if (world != countingWorld_) {
        countingWorld_ = world;
        // A null result is cached too, so a world without goals costs one lookup, not one per
        // product.
        countingInfo_ = GetInfo(world);
    }
    AchievementInfo* info = countingInfo_;
    if (!info) return;
    info->AddAchievement(MsgArg<AchievementType>(objs, 0), MsgArg<std::string>(objs, 1),
                         MsgArg<int>(objs, 2));
}

AchievementInfo* AchievementMgr::GetInfo(int worldID) const {
    const auto it = infoDic.find(worldID);
    return it == infoDic.end() ? nullptr : it->second;
}

float AchievementMgr::GetProfit(int worldID) const {
    const AchievementInfo* info = GetInfo(worldID);
    return info ? info->TotalProfit : 0.0f;
}

void AchievementMgr::Skip(int worldID) {
    // Entering world 3 skips the Doing goals of worlds 1 and 2, including those reached but not
    // yet claimed; Complete goals keep their state and their profit.
    for (const auto& [id, info] : infoDic)
        if (id < worldID) info->Skip();
}

void AchievementMgr::SaveData() const {
    for (const auto& [id, info] : infoDic) info->SaveData();
}

std::vector<AchievementData*> AchievementMgr::GetDataList() const {
    const AchievementInfo* info = GetInfo(FactoryMgr::Instance().CurWorldID());
    return info ? info->dataList : std::vector<AchievementData*>{};
}

int AchievementMgr::GetCanCompleteCount() const {
    int count = 0;
    for (const AchievementData* data : GetDataList())
        if (data->CanComplete()) ++count;
    return count;
}
