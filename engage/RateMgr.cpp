/*
 * Opens the rating prompt when a floor reaches its listed level, through the first opener that is
 * plugged in.
 */
#include "engage/RateMgr.h"

#include "base/Log.h"
#include "frame/GameWiring.h"

RateMgr::RateMgr() {
    floorLvDic[1] = 15;
}

void RateMgr::ShowRateWindow(int floorID, int lv) {
    const auto it = floorLvDic.find(floorID);
    // Needs the exact level: floor 1 matches at 15, not at 14 or 16, and unlisted floors are
    // ignored.
    if (it == floorLvDic.end() || it->second != lv) return;
    if (openWindow) {
        openWindow();
    } else if (GameWiring::Instance().openWindow) {
        GameWiring::Instance().openWindow("RateWindow");
    } else {
        base::Log::Info("RateWindow requested before the window framework is up");
    }
}

void RateMgr::ShowRate() {
    // Phones hand over to com.aar.rate.RateUtils.ShowRate; the desktop has no store flow.
    base::Log::Info("RateUtils.ShowRate: store rating flow (not available on the desktop)");
}
