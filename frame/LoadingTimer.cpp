/*
 * Measures loading time and reports completion once, when the limit is reached and the managers
 * are ready. Open resets the timer, and the finished flag is shared by all timers.
 */
#include "frame/LoadingTimer.h"

#include <string>

#include "base/Log.h"
#include "engine/core/Lifetime.h"

namespace {
bool& FinishedFlag() {
    static bool finished = false;
    return finished;
}
}  // namespace

bool LoadingTimer::LoadingFinished() { return FinishedFlag(); }

void LoadingTimer::SetLoadingFinished(bool finished) {
    // Registered on each change from false to true, so the static flag is cleared at engine
    // teardown.
    if (finished && !FinishedFlag()) engine::Lifetime::AtTeardown([] { FinishedFlag() = false; });
    FinishedFlag() = finished;
}

void LoadingTimer::Open() {
    curTime = 0.0f;
    complete = false;
    outTime = false;
    SetLoadingFinished(false);
}

bool LoadingTimer::Tick(float frameTime, bool managersReady) {
    curTime += frameTime;
    if (curTime >= limitTime && managersReady && !complete) {
        base::Log::Info("LoadingComplete");
        complete = true;
        outTime = true;
        SetLoadingFinished(true);
        return true;
    }
    return false;
}

void LoadingTimer::OnRefreshJson() {
    base::Log::Info("LoadingTime :" + std::to_string(curTime));
    // At 0.4 seconds curTime becomes 3 - 0.6 = 2.4, leaving 0.6 to wait, one second in all. From
    // one second on, the next Tick can complete.
    if (curTime < 1.0f)
        curTime = limitTime - (1.0f - curTime);
    else
        curTime = limitTime;
}
