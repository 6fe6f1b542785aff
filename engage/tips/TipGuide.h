#pragma once
// The guide tips: every 120 s one ready hint whose subject is there is shown, at most two
// at a time. Their cool-downs run only while fewer than two are up.
#include "engage/tips/TipGroup.h"

class TipGuide : public TipGroup {
  public:
    TipGuide() { maxShowCount = 2; }

    float curRandomTime = 0.0f;
    float randomTime = 120.0f;

    void InitDic() override;
    void m_Update() override;
};
