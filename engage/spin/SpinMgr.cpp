/*
 * Loads the wheel's rows with their total weight and draws one by weight. Init must run first;
 * until then the total is 0 and the draw returns 0.
 */
#include "engage/spin/SpinMgr.h"

#include "frame/ToolMgr.h"
#include "refdata/RefSpin.h"

void SpinMgr::Init() {
    infoList.clear();
    totalProbability = 0;
    for (const RefSpin& row : RefSpin::cacheMap) {
        infoList.push_back(std::make_unique<SpinInfo>(&row));
        totalProbability += row.Probability;
    }
}

int SpinMgr::GetSpinIndex() const {
    if (totalProbability <= 0) return 0;
    // With weights 10, 30 and 60, a draw of 35 passes the first sum, 10, and stops at the second,
    // 40. Starting at 1 keeps a leading row of weight 0 from being drawn.
    const int r = ToolMgr::Instance().RangeWithMax(1, totalProbability);
    int sum = 0;
    for (const auto& info : infoList) {
        sum += info->refSpin->Probability;
        if (r <= sum) return info->refSpin->Index;
    }
    return 0;
}

SpinInfo* SpinMgr::GetSpinInfo(int index) const {
    for (const auto& info : infoList)
        if (info->refSpin->Index == index) return info.get();
    return nullptr;
}
