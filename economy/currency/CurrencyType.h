#pragma once
// The two spendable currencies; also the first argument of ShowFlyCoin.
#include "base/EnumText.h"

enum class CurrencyType { Cash = 0, Diamond = 1 };
BM_ENUM_NAMES(CurrencyType, Cash, Diamond)
