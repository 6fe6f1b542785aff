#pragma once
// The loading screen's timing rules: it stays at least one second, three when no
// configuration document arrives, and never ends before every manager is initialised.
class LoadingTimer {
public:
    float curTime = 0.0f;
    float limitTime = 3.0f;
    bool complete = false;
    bool outTime = false;

    void Open();
    // One frame; true when loading has just completed (the caller switches to Main).
    bool Tick(float frameTime, bool managersReady);
    // The configuration has been applied (or given up): shorten the wait.
    void OnRefreshJson();

    // outTime of the loading screen shown last: once true, a configuration document that
    // arrives is too late for this run.
    static bool LoadingFinished();

private:
    static void SetLoadingFinished(bool finished);
};
