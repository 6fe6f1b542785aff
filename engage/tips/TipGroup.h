#pragma once
// One kind of tip: its records, how many of its buttons are up and how many may be.
#include <memory>
#include <vector>

#include "engage/tips/TipInfo.h"

class TipGroup {
  public:
    virtual ~TipGroup() = default;

    std::vector<std::unique_ptr<TipInfo>> infoList;
    int curShowCount = 0;
    int maxShowCount = 2;

    virtual void Init() {
        InitDic();
        InitMsg();
    }
    virtual void InitMsg() {}
    virtual void ClearMsg() {}
    // Builds the records from the kind's table.
    virtual void InitDic() {}
    virtual void m_Update() {}
    // Shows one usable record picked uniformly: Use, count it, ShowTip [TipInfo*].
    virtual void RandomTip();
    virtual void ChangeShowCount(int n) { curShowCount += n; }
    virtual void Reborn() {}
};
