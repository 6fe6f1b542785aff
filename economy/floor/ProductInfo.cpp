/*
 * Announces a product's progress along its conveyor: both senders overwrite only the third slot of
 * one prebuilt argument list, whose first two slots, floor id and index, stay as the constructor
 * filled them.
 */
#include "economy/floor/ProductInfo.h"

#include "economy/floor/FloorInfo.h"

ProductInfo::ProductInfo(FloorInfo* floorInfo, int index)
    : floorInfo(floorInfo),
      index(index),
      productMoveTime(floorInfo->productMoveTime),
      moveArgs_{std::any(floorInfo->FloorID()), std::any(index), std::any(0.0f)} {}

void ProductInfo::Use() {
    inUse = true;
    if (floorInfo->IsCurFactor() && Send::HasListener(SendType::ProductMoveProgress)) {
        SetMsgArg(moveArgs_, 2, 0.0f);
        Send::SendMsg(SendType::ProductMoveProgress, moveArgs_);
    }
}

void ProductInfo::SendProgress() {
    SetMsgArg(moveArgs_, 2, curTime / floorInfo->productMoveTime);
    Send::SendMsg(SendType::ProductMoveProgress, moveArgs_);
}
