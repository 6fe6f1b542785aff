#pragma once
// Loads every reference table at start-up: the shop table at once (the loading screen
// needs it), then all seventeen tables one after another from a routine.
#include "engine/core/Routine.h"
#include "refdata/BaseRefDataMgr.h"

class RefDataMgr : public BaseRefDataMgr<RefDataMgr> {
  public:
    void InitBasic();
    engine::Routine Init();
};
