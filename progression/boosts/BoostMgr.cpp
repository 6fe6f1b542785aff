/*
 * Builds the backpack slots and timers, drives the timers and folds the running ones into one
 * multiplier. Using an item goes from AddBoost through BoostInfo::Use back to AddTime; the timer
 * then calls GetTotalMul, which announces a changed result. Init comes first, because the other
 * methods walk the lists it fills.
 */
#include "progression/boosts/BoostMgr.h"

#include <algorithm>

#include "frame/Send.h"
#include "refdata/RefBoost.h"

void BoostMgr::Init() {
    // The raw pointer lists are emptied along with their owners, so a repeated Init leaves no
    // pointer to a destroyed slot or timer.
    infoList.clear();
    infos_.clear();
    timerList.clear();
    timers_.clear();
    for (const RefBoost& row : RefBoost::cacheMap) {
        infos_.push_back(std::make_unique<BoostInfo>(&row));
        infoList.push_back(infos_.back().get());
    }
    for (const auto& entry : base::EnumInfo<BoostType>::Entries()) {
        timers_.push_back(std::make_unique<BoostTimer>(entry.value));
        timerList.push_back(timers_.back().get());
        timerList.back()->InitData();
        timerList.back()->CountTime();
    }
    // CountTime marks a loaded timer as running without recomputing the multiplier, so the sum is
    // taken here once all timers are loaded.
    GetTotalMul();
}

void BoostMgr::m_Update() {
    for (BoostTimer* timer : timerList) timer->m_Update();
}

void BoostMgr::GetTotalMul() {
    float sum = 0.0f;
    for (const BoostTimer* timer : timerList)
        if (timer->inUse) sum += timer->multiple;
    // Multipliers add up rather than multiply: running X2 and X3 give 5, and no running timer
    // gives 1.
    const float mul = sum == 0.0f ? 1.0f : sum;
    if (mul != totalMul) {
        totalMul = mul;
        Send::SendMsg(SendType::TotalBoostMulChange);
    }
}

void BoostMgr::AddTime(BoostType type, int64_t time) {
    if (BoostTimer* timer = GetTimer(type)) timer->AddTime(time);
}

void BoostMgr::AddBoost(int index, bool use, bool showTip) {
    BoostInfo* info = GetInfo(index);
    if (!info) return;
    // The item enters the backpack first because Use takes it from there; using it at once leaves
    // the count where it started.
    info->Add(showTip);
    if (use) info->Use(1);
}

BoostInfo* BoostMgr::GetInfo(int index) const {
    for (BoostInfo* info : infoList)
        if (info->index == index) return info;
    return nullptr;
}

BoostTimer* BoostMgr::GetTimer(BoostType _type) const {
    for (BoostTimer* timer : timerList)
        if (timer->type == _type) return timer;
    return nullptr;
}

void BoostMgr::QuitGame() {
    for (BoostTimer* timer : timerList) timer->QuitGame();
}

std::vector<std::pair<float, int64_t>> BoostMgr::GetUseTimeDic() const {
    std::vector<std::pair<float, int64_t>> dic;
    for (const BoostTimer* timer : timerList) {
        if (timer->LastTime() == 0) continue;
        const int64_t left = timer->TotalTime() - timer->LastTime();
        if (left < 1) continue;
        // Each multiple may occur once (the nine kinds have distinct multiples).
        const bool known = std::any_of(dic.begin(), dic.end(),
                                       [&](const auto& e) { return e.first == timer->multiple; });
        // When two timers share a multiple, the one earlier in timerList is kept.
        if (!known) dic.emplace_back(timer->multiple, left);
    }
    std::stable_sort(dic.begin(), dic.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    return dic;
}
