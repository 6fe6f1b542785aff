/*
 * Works out which products an upper floor may borrow and remembers the one chosen. Construction
 * builds the save keys, loads the stored choice and finds the neighbouring floors.
 * CheckCanUseCardID then deals four face-down cards from those neighbours, RandomCard turns them
 * one at a time, and Use saves the claimed one. Dealing looks at the choice of the floor below, so
 * a later change there shows only in the next deal.
 */
#include "economy/card/FloorCardInfo.h"

#include "base/Random.h"
#include "economy/card/FloorCardMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "frame/LocalSave.h"
#include "refdata/RefFloor.h"

namespace {
// A card borrows the product of a floor of the table.
bool FloorExists(int64_t id) {
    return RefFloor::cacheMap.Find(static_cast<int>(id)) != nullptr;
}
// The largest bonus a card offers (the fourth card), as the float it is stored as.
constexpr double kMaxProfit = static_cast<double>(0.6f);
}  // namespace

FloorCardInfo::FloorCardInfo(const RefFloor* refFloor) : refFloor(refFloor) {
    floorID = refFloor ? refFloor->FloorID : 0;
    // InitData reads through both keys, so they are built before it runs.
    cardIDKey_ = std::to_string(floorID) + "_FloorCardID";
    cardProfitKey_ = std::to_string(floorID) + "_FloorCardProfit";
    InitData();
    CheckNearFloor();
}

void FloorCardInfo::SetFloorCardID(int value) {
    m_floorCardID = value;
    LocalSave::SetInt(cardIDKey_, value);
}

void FloorCardInfo::SetFloorCardProfit(float value) {
    m_floorCardProfit = value;
    LocalSave::SetFloat(cardProfitKey_, value);
}

void FloorCardInfo::InitData() {
    m_floorCardID = LocalSave::GetInt(cardIDKey_, 0, SaveRange::Id(FloorExists), true);
    // The upper bound is 0.6f widened to double, slightly above 0.6; a plain 0.6 would put the
    // fourth card's own saved bonus out of range.
    m_floorCardProfit =
        LocalSave::GetFloat(cardProfitKey_, 0.0f, SaveRange::Between(0.0, kMaxProfit), true);
}

void FloorCardInfo::CheckNearFloor() {
    if (!refFloor) return;
    const FactoryMgr& factories = FactoryMgr::Instance();
    const int w = factories.GetWorldID(refFloor->Factory);
    // Floor 17 gets 18 as its next floor; floor 20 wraps to 20 - 9 = 11.
    nextFloorID = floorID % 10 == 0 ? floorID - 9 : floorID + 1;
    int offset = 0;
    const RefFloor* forward = static_cast<int>(RefFloor::cacheMap.size()) >= floorID + 10
                                  ? RefFloor::cacheMap.Find(floorID + 10)
                                  : nullptr;
    // Floor 17 takes 27 and 28 if 27 is in the same world, otherwise 7 and 8 if 7 has a row. With
    // neither, both ids keep their 0.
    if (forward && factories.GetWorldID(forward->Factory) == w)
        offset = 10;
    else if (RefFloor::cacheMap.Find(floorID - 10))
        offset = -10;
    else
        return;
    nextFactoryCurFloorID = floorID + offset;
    nextFactoryNextFloorID = nextFloorID + offset;
}

void FloorCardInfo::CheckCanUseCardID() {
    const FloorCardInfo* lastInfo =
        floorID % 10 == 1 ? nullptr : FloorCardMgr::Instance().GetInfo(floorID - 1);
    // Clearing the list invalidates card pointers that RandomCard returned for the previous deal.
    cardList.clear();
    cardList.push_back({GetFloorCardID(floorID, lastInfo), 0.0f, false});
    cardList.push_back({GetFloorCardID(nextFloorID, lastInfo), 0.2f, false});
    cardList.push_back({GetFloorCardID(nextFactoryCurFloorID, lastInfo), 0.4f, false});
    cardList.push_back({GetFloorCardID(nextFactoryNextFloorID, lastInfo), 0.6f, false});
}

int FloorCardInfo::GetFloorCardID(int id, const FloorCardInfo* lastInfo) const {
    if (!RefFloor::cacheMap.Find(id)) return 0;
    // If floor 6 took product 7, floor 7's own card offers product 6 instead, so this card does
    // not repeat what the floor below makes.
    if (lastInfo && id == lastInfo->FloorCardID()) return lastInfo->floorID;
    return id;
}

void FloorCardInfo::Use(const FloorCardData& data) {
    SetFloorCardID(data.cardID);
    SetFloorCardProfit(data.profit);
}

FloorCardData* FloorCardInfo::RandomCard() {
    std::vector<FloorCardData*> closed;
    for (FloorCardData& card : cardList)
        if (!card.open) closed.push_back(&card);
    if (closed.empty()) return nullptr;
    FloorCardData* card =
        closed[static_cast<size_t>(base::Random::Range(0, static_cast<int>(closed.size())))];
    card->open = true;
    return card;
}

bool FloorCardInfo::CanPickAgain() const {
    for (const FloorCardData& card : cardList)
        if (!card.open) return true;
    return false;
}
