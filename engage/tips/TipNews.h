#pragma once
// The news tips: one every 180 s of play with no gift or guide button up, one at a time,
// each shown at most once per run.
#include "engage/tips/TipGroup.h"

class TipNews : public TipGroup {
  public:
    TipNews() { maxShowCount = 1; }

    float curTime = 0.0f;
    float spawnTime = 180.0f;

    void InitDic() override;
    void m_Update() override;
};
