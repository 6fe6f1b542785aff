/*
 * Advances one product's ride and has the floor paid at its end, sending progress messages only
 * while the floor's factory is the current one.
 */
#include "economy/floor/ProductInfo.h"

#include "economy/floor/FloorInfo.h"
#include "engine/core/Time.h"

ProductInfo::ProductInfo(FloorInfo* floorInfo, int index)
    : floorInfo(floorInfo),
      index(index),
      productMoveTime(floorInfo->productMoveTime),
      moveArgs_{std::any(floorInfo->FloorID()), std::any(index), std::any(0.0f)} {}

void ProductInfo::Use() {
    inUse = true;
    if (floorInfo->IsCurFactor()) {
        // The argument list is reused: floor id and index are set at construction, and only the
        // progress entry changes.
        moveArgs_[2] = 0.0f;
        Send::SendMsg(SendType::ProductMoveProgress, moveArgs_);
    }
}

void ProductInfo::m_Update(float speedMul) {
    if (!inUse) return;
    curTime = curTime + engine::Time::fixedDeltaTime() * speedMul;
    if (floorInfo->IsCurFactor()) {
        // Sent before the arrival check, so the last value can slightly exceed 1.
        moveArgs_[2] = curTime / floorInfo->productMoveTime;
        Send::SendMsg(SendType::ProductMoveProgress, moveArgs_);
    }
    if (curTime >= productMoveTime) {
        inUse = false;
        curTime = 0.0f;
        floorInfo->AddCoin();
    }
}
