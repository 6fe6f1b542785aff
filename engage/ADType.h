#pragma once
// The kinds of rewarded ad (each name is also the placement handed to the ad bundle) and
// the purchased ad removal. Values are fixed.
#include "base/EnumText.h"

enum class ADType {
    None = 0,
    Spin = 1,
    FlyCoin = 2,
    FlyAutoCollect = 3,
    FlyBoost = 4,
    Offline = 5,
    SkipBuildTime = 6,
    Prestige = 7,
    FloorCard = 8,
    TipGift = 9,
    FreeUpgrade = 10,
    MgrCardSelect = 11,
};
BM_ENUM_NAMES(ADType, None, Spin, FlyCoin, FlyAutoCollect, FlyBoost, Offline, SkipBuildTime,
              Prestige, FloorCard, TipGift, FreeUpgrade, MgrCardSelect)

enum class RemoveADType { None = 0, Inter = 1, Plus = 2 };
BM_ENUM_NAMES(RemoveADType, None, Inter, Plus)
