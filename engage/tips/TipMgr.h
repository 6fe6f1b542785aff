#pragma once
// The tips of the main screen: gift, guide and news groups advanced once per frame while
// tips are enabled remotely and the world earns money. Nothing about tips is saved.
//
// Shown tips arrive as ShowTip [TipInfo*]; the window a tip opens calls Recycle() on the
// record when it closes, which frees the slot.
#include <memory>

#include "engage/tips/TipGift.h"
#include "engage/tips/TipGuide.h"
#include "engage/tips/TipNews.h"
#include "frame/Singleton.h"

class TipMgr : public Singleton<TipMgr> {
  public:
    TipMgr();

    std::unique_ptr<TipGift> tipGift;
    std::unique_ptr<TipGuide> tipGuide;
    std::unique_ptr<TipNews> tipNews;

    void Init();
    void Clear() {}
    // Once per frame while playing.
    void m_Update();
    // No gift and no guide button is up.
    bool CanShowNews() const;
};
