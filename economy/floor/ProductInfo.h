#pragma once
// One product riding a floor's conveyor. Products are reused: a floor keeps every product
// it ever needed at once and hands out the first one that is not riding. The floor's
// ConveyorRides moves them along.
#include <cstdint>

#include "frame/Send.h"

class FloorInfo;

class ProductInfo {
  public:
    ProductInfo(FloorInfo* floorInfo, int index);

    FloorInfo* floorInfo;
    // Position in the floor's productList, fixed at creation.
    int index;
    bool inUse = false;
    // Seconds ridden, as of the ride step syncStep (ConveyorRides::CatchUp brings it up to
    // date when something reads it).
    float curTime = 0.0f;
    float productMoveTime;
    int64_t syncStep = 0;
    // The ride step at which the product arrives; when arrivalKnown is false, only a step
    // before which it cannot arrive (a very slow ride is worked out in stretches).
    int64_t arrivalStep = 0;
    bool arrivalKnown = false;

    // Starts the ride (ProductMoveProgress 0 for the factory on screen, when it is listened
    // to).
    void Use();
    // ProductMoveProgress with the seconds ridden so far.
    void SendProgress();

  private:
    MsgArgs moveArgs_;
};
