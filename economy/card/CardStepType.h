#pragma once
// Stages of the floor-card window: face-down cards, then the claim.
enum class CardStepType { Random = 0, Claim = 1 };
