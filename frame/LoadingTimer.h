#pragma once
// The loading screen's timing rules: it stays at least one second, three when no
// configuration document arrives, and never ends before every manager is initialised.
class LoadingTimer {
public:
    float curTime = 0.0f;
    float limitTime = 3.0f;
    bool complete = false;
    bool outTime = false;

    void Open() {
        curTime = 0.0f;
        complete = false;
        outTime = false;
    }
    // One frame; true when loading has just completed (the caller switches to Main).
    bool Tick(float frameTime, bool managersReady);
    // The configuration has been applied (or given up): shorten the wait.
    void OnRefreshJson();
};
