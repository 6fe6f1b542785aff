#include "frame/LoadingTimer.h"

#include <string>

#include "base/Log.h"

bool LoadingTimer::Tick(float frameTime, bool managersReady) {
    curTime += frameTime;
    if (curTime >= limitTime && managersReady && !complete) {
        base::Log::Info("LoadingComplete");
        complete = true;
        outTime = true;
        return true;
    }
    return false;
}

void LoadingTimer::OnRefreshJson() {
    base::Log::Info("LoadingTime :" + std::to_string(curTime));
    if (curTime < 1.0f)
        curTime = limitTime - (1.0f - curTime);
    else
        curTime = limitTime;
}
