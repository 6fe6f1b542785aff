/*
 * Holds the floor table, keyed by FloorID and searched through GetRef.
 */
#include "refdata/RefFloor.h"

RefCache<RefFloor> RefFloor::cacheMap;

const RefFloor* RefFloor::GetRef(int key) {
    return cacheMap.Lookup(key, "error RefFloor key:");
}

void RefFloor::LoadByLine(const RowMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    FloorID = GetInt("FloorID");
    Factory = GetInt("Factory");
    GrindRate = GetInt("GrindRate");
    // Parsed as an integer and then widened, so a cell of 90 becomes 90.0f.
    UnlockTime = static_cast<float>(GetInt("UnlockTime"));
    ProductTypeID = GetInt("ProductTypeID");
    ProductID = GetInt("ProductID");
}
