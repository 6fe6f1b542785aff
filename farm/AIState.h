#pragma once
// What a farm worker is doing: standing at a way point or walking to the next. Values are
// fixed.
#include "base/EnumText.h"

enum class AIState { Idle = 0, Walk = 1 };
BM_ENUM_NAMES(AIState, Idle, Walk)
