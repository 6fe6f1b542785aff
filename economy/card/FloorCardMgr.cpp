/*
 * Creates the card slots from the floor table and owns them; GetInfo hands out plain pointers,
 * null for floors without a slot.
 */
#include "economy/card/FloorCardMgr.h"

#include "refdata/RefFloor.h"

void FloorCardMgr::InitDic() {
    for (const RefFloor& row : RefFloor::cacheMap) {
        // Position 10 leaves remainder 0, so floor 20 gets a slot and floor 15 does not.
        const int p = row.FloorID % 10;
        if ((p == 0 || p > 5) && !infoDic.contains(row.FloorID))
            infoDic.emplace(row.FloorID, std::make_unique<FloorCardInfo>(&row));
    }
}

FloorCardInfo* FloorCardMgr::GetInfo(int floorID) const {
    const auto it = infoDic.find(floorID);
    return it == infoDic.end() ? nullptr : it->second.get();
}

void FloorCardMgr::ResetAll() {
    for (const auto& [id, info] : infoDic) info->InitData();
}
