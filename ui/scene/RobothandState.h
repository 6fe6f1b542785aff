#pragma once
// The packing arm's animation events, in the order they occur in one packing cycle. The
// arm's packing clip carries one "AnimatorState" event per state, its int parameter the value.
enum class RobothandState {
    PickUp = 0,
    LayDown = 1,
    PickUpLid = 2,
    LayDownLid = 3,
    PickUpFlower = 4,
    LayDownFlower = 5
};
