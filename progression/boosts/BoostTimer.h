#pragma once
// The wall-clock timer of one boost multiplier. Items of one kind queue end to end; the
// timer keeps running while the game is closed.
#include <cstdint>
#include <string>

#include "frame/ClockWatch.h"
#include "refdata/RefEnums.h"

class BoostTimer {
  public:
    explicit BoostTimer(BoostType _type);

    BoostType type;
    // From the last boost row of this kind; 1 when there is none.
    float multiple = 1.0f;
    std::string iconStr;
    // Seconds left at the last count (negative once run out).
    int64_t OffestTime = 0;
    float curTime = 0.0f;
    float refreshTime = 1.0f;
    bool inUse = false;

    // Unix second at which the timer runs out (0 = never started).
    int64_t TotalTime() const { return m_totalTime; }
    void SetTotalTime(int64_t value);
    // Unix second of the last focus loss (or of the restart of the timer).
    int64_t LastTime() const { return m_lastTime; }
    void SetLastTime(int64_t value);

    // Loads both stamps ("BoostTotalTime_<type>", "BoostLastTime_<type>").
    void InitData();
    void AddTime(int64_t addTime);
    // Once a second while running: notices the end, sends BoostTime.
    void CountTime();
    void m_Update();
    void QuitGame();
    // Seconds it had left at the last focus loss (0 when never stamped or run out).
    int64_t GetChange() const;
    // A clock set back (ClockWatch) moves both stamps back by as much: the timer keeps the
    // time it had left, never more than it was given. Every count, extension and save
    // starts with it.
    void FollowClock();

  private:
    ClockWatch clock_;
    int64_t m_totalTime = 0;
    int64_t m_lastTime = 0;
};
