#pragma once
// The card slot of one upper floor (positions 6 to 10): its neighbours, the four cards of
// the current opening and the stored choice (the product it makes and the bonus).
#include <string>
#include <vector>

#include "economy/card/FloorCardData.h"

class RefFloor;

class FloorCardInfo {
  public:
    explicit FloorCardInfo(const RefFloor* refFloor);

    int floorID = 0;
    const RefFloor* refFloor;
    // Next floor up in the same factory (the top floor wraps to the ground floor).
    int nextFloorID = 0;
    // The same position in the neighbouring factory of the world, and the floor above it;
    // 0 when there is none.
    int nextFactoryCurFloorID = 0;
    int nextFactoryNextFloorID = 0;
    std::vector<FloorCardData> cardList;

    int FloorCardID() const { return m_floorCardID; }
    void SetFloorCardID(int value);
    float FloorCardProfit() const { return m_floorCardProfit; }
    void SetFloorCardProfit(float value);

    void InitData();
    void CheckNearFloor();
    // The four cards: own product +0 %, next floor +20 %, neighbouring factory +40 %, the
    // floor above that +60 %.
    void CheckCanUseCardID();
    // 0 without a row; where the floor below already borrowed this product, the product of
    // the floor below itself.
    int GetFloorCardID(int floorID, const FloorCardInfo* lastInfo) const;
    // Stores the choice.
    void Use(const FloorCardData& data);
    // Turns one face-down card at random; null when every card is turned.
    FloorCardData* RandomCard();
    bool CanPickAgain() const;
    void ResetAll() { InitData(); }

  private:
    int m_floorCardID = 0;
    float m_floorCardProfit = 0.0f;
    std::string cardIDKey_;
    std::string cardProfitKey_;
};
