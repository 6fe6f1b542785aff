#pragma once
// The one-time "do you like the game?" prompt: a table of (floor, level) trigger points; a
// match opens RateWindow, whose yes button hands over to the store's rating flow.
#include <functional>
#include <map>

#include "frame/Singleton.h"

class RateMgr : public Singleton<RateMgr> {
  public:
    RateMgr();

    // Floor id -> the level at which the prompt opens.
    std::map<int, int> floorLvDic;
    // Opens RateWindow; the window framework plugs in here. Without it the wiring's
    // open-window-by-name step is used ("RateWindow"), or a log line.
    std::function<void()> openWindow;

    void ShowRateWindow(int floorID, int lv);
    // The platform's store-rating flow (a log line on the desktop).
    void ShowRate();
};
