#include "frame/TimeDelayCtrl.h"

#include "engine/core/Time.h"

void TimeDelayProxy::m_Update(float frameTime) {
    if (!action) return;
    curTime += frameTime;
    if (curTime >= maxTime) {
        // The action stays set while it runs, so a delay added from inside it takes
        // another slot.
        std::function<void()> run = action;
        run();
        curTime = 0.0f;
        action = nullptr;
    }
}

TimeDelayProxy* TimeDelayCtrl::AddDelay(float time, std::function<void()> action) {
    TimeDelayProxy* slot = nullptr;
    for (auto& p : delayList_)
        if (!p->action) {
            slot = p.get();
            break;
        }
    if (!slot) {
        delayList_.push_back(std::make_unique<TimeDelayProxy>());
        slot = delayList_.back().get();
    }
    slot->action = std::move(action);
    slot->maxTime = time;
    slot->curTime = 0.0f;
    return slot;
}

void TimeDelayCtrl::StopDelay(TimeDelayProxy* delay) {
    if (delay) delay->Stop();
}

void TimeDelayCtrl::Update() {
    const float dt = engine::Time::deltaTime();
    // Slots added during this pass start counting next frame.
    const size_t n = delayList_.size();
    for (size_t i = 0; i < n; ++i) delayList_[i]->m_Update(dt);
}
