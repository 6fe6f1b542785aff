#pragma once
// A guide tip: a hint about something useful now. It cools down for its row's Time from
// the start of play and again after its window closes; shown, it counts in its group.
#include "engage/tips/TipInfo.h"

class RefTipGuide;
class TipGuide;

class TipGuideInfo : public TipInfo {
  public:
    TipGuideInfo(TipGuide* owner, const RefTipGuide* row);

    TipGuide* tipGuide;
    const RefTipGuide* refTipGuide;
    // Cool-down seconds left.
    float curTime = 0.0f;

    // Counts in the group and sends ShowTip [TipInfo*].
    void Use() override;
    // Restarts the cool-down and frees the slot.
    void Recycle() override;
    void m_Update() override;
    std::string GetIconStr(bool isBtnIcon, int _factoryID) const override;
    // Whether what the hint points at is there right now.
    bool CheckCanUse() const;
};
