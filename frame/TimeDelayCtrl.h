#pragma once
// Delayed callbacks on frame time. Slots are reused: a slot is free while its action is
// empty, and a callback that adds a delay while it runs gets a fresh slot.
#include <functional>
#include <memory>
#include <vector>

#include "frame/Singleton.h"

class TimeDelayProxy {
public:
    float curTime = 0.0f;
    float maxTime = 0.0f;
    std::function<void()> action;

    void m_Update(float frameTime);
    void SetData(float time, std::function<void()> act) {
        maxTime = time;
        action = std::move(act);
    }
    void Stop() {
        action = nullptr;
        curTime = 0.0f;
    }
};

class TimeDelayCtrl : public SceneSingleton<TimeDelayCtrl> {
public:
    TimeDelayProxy* AddDelay(float time, std::function<void()> action);
    void StopDelay(TimeDelayProxy* delay);
    const std::vector<std::unique_ptr<TimeDelayProxy>>& delayList() const { return delayList_; }

protected:
    void Update() override;

private:
    std::vector<std::unique_ptr<TimeDelayProxy>> delayList_;
};
