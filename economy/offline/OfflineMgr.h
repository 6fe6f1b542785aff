#pragma once
// Offline earnings: the time stamp of the last pause, the capped time away, and the
// boosted earnings of that time. On return every factory silently takes a share
// (OfflineTimeGain), and from a minute away the offline window offers the full amount.
#include <cstdint>
#include <functional>

#include "frame/Singleton.h"

class OfflineMgr : public Singleton<OfflineMgr> {
  public:
    static constexpr const char* OFFLINE_DATE_KEY = "OfflineDate";

    bool hasInit = false;
    // Base cap of the paid time, in seconds.
    int maxOffTime = 300;
    // Least capped time that opens the offline window.
    int showWindowTime = 60;
    // Base factor of the factories' silent share.
    float rewardMul = 0.1f;
    // Opens the offline window with the capped time; the window sets it when it is built.
    std::function<void(int64_t offTime)> showWindow;

    int64_t OfflineDate() const { return m_offlineDate; }
    void SetOfflineDate(int64_t value);

    // Reads the stored time stamp; damaged text counts as never paused (nothing is paid).
    void Init();
    // Focus lost (true): stamps now. Regained (false, also once when play starts): pays the
    // time away since the stamp and stamps now, so no absence is paid twice.
    void OnPause(bool pause);
    // Seconds away, capped; 0 when the clock was set back (or the stamp is 0).
    int64_t CountOffTime() const;
    float GetOffTimeRewardMul() const;
    // offTime seconds at secondIncome, each boost stretch paid at the sum of the boosts
    // still running.
    double CountBoostReward(double secondIncome, int64_t offTime) const;

    void Clear() {}
    void InitMsg() {}
    void ClearMsg() {}

  private:
    int64_t m_offlineDate = 0;
};
