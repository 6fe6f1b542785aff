#pragma once
// Boost items and their timers: the backpack, the combined multiplier of the running
// timers, and what each timer had left when the game lost focus (for offline earnings).
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "frame/Singleton.h"
#include "progression/boosts/BoostInfo.h"
#include "progression/boosts/BoostTimer.h"
#include "refdata/RefEnums.h"

class BoostMgr : public Singleton<BoostMgr> {
  public:
    // The backpack slots in table order.
    std::vector<BoostInfo*> infoList;
    // One timer per BoostType, in enumeration order.
    std::vector<BoostTimer*> timerList;
    // Sum of the running multipliers; 1 when none runs (0 before Init).
    float totalMul = 0.0f;

    void Init();
    // Once per frame while playing.
    void m_Update();
    void GetTotalMul();
    void AddTime(BoostType type, int64_t time);
    void AddBoost(int index, bool use, bool showTip);
    BoostInfo* GetInfo(int index) const;
    BoostTimer* GetTimer(BoostType _type) const;
    // Focus lost: every timer stamps LastTime = now.
    void QuitGame();
    // multiple -> seconds left at the last focus loss, smallest seconds first; timers never
    // stamped or with less than a second left are absent.
    std::vector<std::pair<float, int64_t>> GetUseTimeDic() const;

  private:
    std::vector<std::unique_ptr<BoostInfo>> infos_;
    std::vector<std::unique_ptr<BoostTimer>> timers_;
};
