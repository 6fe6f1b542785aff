#pragma once
// Which page the farm upgrade window shows. Values are fixed.
#include "base/EnumText.h"

enum class FarmUpgradeType { Building = 0, Animals = 1 };
BM_ENUM_NAMES(FarmUpgradeType, Building, Animals)
