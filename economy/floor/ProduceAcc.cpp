/*
 * Times one slot: idle it does nothing, and on expiry it lowers the floor's acceleration once.
 */
#include "economy/floor/ProduceAcc.h"

#include "economy/floor/FloorInfo.h"
#include "engine/core/Time.h"

void ProduceAcc::m_Update() {
    if (!inUse) return;
    curTime = curTime + engine::Time::fixedDeltaTime();
    if (curTime >= maxTime) {
        curTime = 0.0f;
        inUse = false;
        floorInfo->AccStepChange(-1);
    }
}
