#pragma once
// Where a table mission stands: not yet offered, in a slot, or claimed. Values are fixed.
#include "base/EnumText.h"

enum class MissionState { Idle = 0, Doing = 1, Complete = 2 };
BM_ENUM_NAMES(MissionState, Idle, Doing, Complete)
