#pragma once
// The one place that lists the fixed start-up order of the managers and hooks every
// manager and scene controller into the frame layer's start-up, loop and focus steps.
struct GameOptions;
void WireGame(const GameOptions& options);
