#pragma once
// Short money texts: one suffix per factor of one thousand, the suffixes coming from the
// units table (row k - 1 holds the suffix for k factors). Amounts beyond the last suffix
// are shown without one; negative amounts are never shortened.
#include <string>

#include "frame/Singleton.h"

class AcNumMgr : public Singleton<AcNumMgr> {
  public:
    // Every caller in the game uses getFloat = false and unitCount = 3:
    // 999 -> "999", 1234 -> "1.23K", 999999 -> "1000K".
    std::string ACNum(double num, bool getFloat = false, int unitCount = 3) const;
    // The same shortening, rounded to whole units: 1234 -> "1K", 1500 -> "2K".
    std::string ACNumToRound(double num, int unitCount = 3) const;
    // The suffix for `Units` factors of one thousand; "" below 1 and from the row count on.
    std::string GetUnit(int Units) const;
};
