#pragma once
// One tap-acceleration slot of a floor: a tap keeps it running for maxTime seconds of
// game time (not sped up by the boost).
class FloorInfo;

class ProduceAcc {
  public:
    explicit ProduceAcc(FloorInfo* floorInfo) : floorInfo(floorInfo) {}

    FloorInfo* floorInfo;
    bool inUse = false;
    float curTime = 0.0f;
    float maxTime = 2.0f;

    void Use() {
        inUse = true;
        curTime = 0.0f;
    }
    // One fixed step; an expired slot steps the floor's acceleration down.
    void m_Update();
};
