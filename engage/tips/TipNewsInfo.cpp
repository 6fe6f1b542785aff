/*
 * Ties a news record to its group: closing it lowers the group's show count, while canUse stays as
 * Use left it.
 */
#include "engage/tips/TipNewsInfo.h"

#include "engage/tips/TipNews.h"

TipNewsInfo::TipNewsInfo(TipNews* owner, const RefTipNews* row) : tipNews(owner), refTipNews(row) {
    Init(TipType::News);
    canUse = true;
}

void TipNewsInfo::Recycle() {
    tipNews->ChangeShowCount(-1);
}

std::string TipNewsInfo::GetIconStr(bool, int) const {
    return "iconNews";
}
