#pragma once
// The card slots of the floors at positions 6 to 10. Built before the factories, because
// each floor looks its slot up when it is made.
#include <map>
#include <memory>

#include "economy/card/FloorCardInfo.h"
#include "frame/Singleton.h"

class FloorCardMgr : public Singleton<FloorCardMgr> {
  public:
    // FloorID -> slot, only for positions 6 to 10.
    std::map<int, std::unique_ptr<FloorCardInfo>> infoDic;

    void Init() { InitDic(); }
    void InitDic();
    FloorCardInfo* GetInfo(int floorID) const;
    void ResetAll();
    void Clear() {}
    void InitMsg() {}
    void ClearMsg() {}
};
