#pragma once
// One product riding a floor's conveyor. Products are reused: a floor keeps every product
// it ever needed at once and hands out the first one that is not riding.
#include "frame/Send.h"

class FloorInfo;

class ProductInfo {
  public:
    ProductInfo(FloorInfo* floorInfo, int index);

    FloorInfo* floorInfo;
    // Position in the floor's productList, fixed at creation.
    int index;
    bool inUse = false;
    float curTime = 0.0f;
    float productMoveTime;

    // Starts the ride (ProductMoveProgress 0 for the factory on screen).
    void Use();
    // One fixed step; on arrival the floor is paid its gain of that moment.
    void m_Update(float speedMul);

  private:
    MsgArgs moveArgs_;
};
