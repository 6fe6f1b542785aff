#pragma once
// The one place that lists the fixed start-up order of the managers and hooks every
// manager and scene controller into the frame layer's start-up, loop and focus steps.
#include <vector>

#include "frame/GameWiring.h"

struct GameOptions;
void WireGame(const GameOptions& options);
// What the game saves when it loses focus, in order, after the offline stamp (the
// simulator leaves a data directory the same way).
std::vector<GameWiring::Step> FocusLossSaveSteps();
