#pragma once
// The farm's code-drawn sprites in the "UI" atlas: the three production areas' pictures,
// the pieces of the in-scene panels and the upgrade window's ribbon. Names another sprite
// file registered first are left as they are.
//
//   farm_area1, farm_area2, farm_area3     Dairy Barn, Berry Orchard, Beehive Meadow
//   farm_icon_build, farm_icon_up          the hammer of a building for sale, the level-up arrow
//   farm_icon_bg                           the disc under them
//   farm_bubble, farm_fill                 the collect panel (sliced) and its cycle bar
//   farm_sign                              the wooden name board of a manager building (sliced)
//   ribbon_mint                            the upgrade window's title ribbon (sliced)
class FarmSprites {
  public:
    // Once per process; later calls change nothing.
    static void Register();
};
