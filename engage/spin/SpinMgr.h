#pragma once
// The spin wheel's segments and the weighted draw of the next prize (each row is drawn with
// probability Probability / totalProbability). Nothing about the wheel is saved.
//
//     const int idx = SpinMgr::Instance().GetSpinIndex();
//     SpinMgr::Instance().GetSpinInfo(idx)->GetReward();
#include <memory>
#include <vector>

#include "engage/spin/SpinInfo.h"
#include "frame/Singleton.h"

class SpinMgr : public SceneSingleton<SpinMgr> {
  public:
    // One per table row, in table order.
    std::vector<std::unique_ptr<SpinInfo>> infoList;
    int totalProbability = 0;

    void Init();
    // A row Index drawn by weight; 0 when the table has no weight at all.
    int GetSpinIndex() const;
    SpinInfo* GetSpinInfo(int index) const;
};
