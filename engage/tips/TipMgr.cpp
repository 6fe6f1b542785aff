/*
 * Runs the three tip groups in a fixed order, so the news group reads the gift and guide counts
 * after both have been updated this frame.
 */
#include "engage/tips/TipMgr.h"

#include "config/JsonMgr.h"
#include "economy/factory/FactoryMgr.h"

TipMgr::TipMgr()
    : tipGift(std::make_unique<TipGift>()),
      tipGuide(std::make_unique<TipGuide>()),
      tipNews(std::make_unique<TipNews>()) {}

void TipMgr::Init() {
    tipGift->Init();
    tipGuide->Init();
    tipNews->Init();
}

void TipMgr::m_Update() {
    // An early return also freezes the news timer, which advances only in m_Update.
    if (!JsonMgr::Instance().GetJsonInfo().tip_enable || !(FactoryMgr::Instance().secondIncome > 0))
        return;
    tipGift->m_Update();
    tipGuide->m_Update();
    tipNews->m_Update();
}

bool TipMgr::CanShowNews() const {
    return tipGift->curShowCount == 0 && tipGuide->curShowCount == 0;
}
