#pragma once
// What the flying reward on the main screen offers.
#include "base/EnumText.h"

enum class FlyRewardType { Coin = 0, AutoCollect = 1, Boost = 2 };
BM_ENUM_NAMES(FlyRewardType, Coin, AutoCollect, Boost)
