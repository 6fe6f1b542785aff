#pragma once
// One card of the floor-card choice: the floor whose product it gives (0 when that floor
// does not exist), its bonus on the floor's gain, and whether it has been turned face up
// in this opening of the card window.
struct FloorCardData {
    int cardID = 0;
    float profit = 0.0f;
    bool open = false;
};
