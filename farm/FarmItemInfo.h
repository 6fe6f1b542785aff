#pragma once
// One farm building: bought and levelled with diamonds; once owned it fills a 5-minute
// cycle of cash (income base x 300 s x 1.8) that the player collects by hand. Each purchase
// ties its income base to the factories' income per second at that moment.
#include <cstdint>
#include <string>

#include "frame/ClockWatch.h"
#include "refdata/RefEnums.h"


class RefFarm;

class FarmItemInfo {
  public:
    explicit FarmItemInfo(const RefFarm* row);

    const RefFarm* refFarm;
    const float incomeMul;
    const float collectMinute;
    const float minIncomeMul;
    const float subIncomeMul;

    // Level; 0 = not bought yet. Stored under "{farm}_FarmAnimal_{index}_Lv".
    int Lv() const { return m_lv; }
    void SetLv(int value);
    // Income base in cash per second, kept rounded to 2 decimals; stored "0.00".
    double Income() const { return m_income; }
    void SetIncome(double value);
    // Start of the current cycle (Unix seconds); 0 = never started.
    int64_t LastTime() const { return m_lastTime; }
    void SetLastTime(int64_t value);

    void InitData();
    // Share of the current cycle filled, 0 to 1. A clock set back first moves the cycle's
    // start back with it (ClockWatch), so that a cycle never takes longer than 5 minutes.
    float CheckProgress();
    // Diamonds for the next level: GrindRate x 2 + Lv.
    double GetCost() const;
    bool IsMax() const;
    // Opens with the worlds: building n from world (n - 1) on.
    bool CanUnlock() const;
    // The id of the world from which it opens (101 for the first two buildings).
    int UnlockWorldID() const;
    // The building's name as a source text of the catalogue ("Dairy Barn").
    static const char* Title(FarmType type);
    bool CanUpgrade() const;
    // Buys or levels up (the caller checked CanUpgrade); collects an unfinished cycle first.
    void Upgrade();
    // Pays `progress` of a full cycle and starts a new one.
    void Collect(float progress);
    // The cash of one full cycle.
    double GetIncome() const;
    void ResetAll() { InitData(); }
    void Reborn();

  private:
    std::string Key(const char* suffix) const;
    void FollowClock();

    int m_lv = 0;
    double m_income = 0.0;
    int64_t m_lastTime = 0;
    ClockWatch clock_;
};
