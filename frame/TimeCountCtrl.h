#pragma once
// The play-time counter: minutes of play while the factories earn, for missions and
// analytics. Stored under "CountMinute" and "CountDay".
#include <functional>

#include "frame/Singleton.h"

class TimeCountCtrl : public SceneSingleton<TimeCountCtrl> {
public:
    int CountMinute() const { return m_countMinute; }
    void SetCountMinute(int v);
    int CountDay() const { return m_countDay; }
    float countTime = 0.0f;

    void Init();
    // The world's income per second (the counter stands still while it is 0).
    std::function<double()> secondIncome;

protected:
    void Update() override;

private:
    int m_countMinute = -1;
    int m_countDay = 0;
    bool initialised_ = false;
};
