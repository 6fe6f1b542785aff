#pragma once
// Plays the particle bursts of its node on the first frame after the node is shown. Pooled
// effects are switched on first and placed after; particles live in world space, so a burst
// that started on enable would fly from where the effect last was.
#include "engine/scene/Component.h"

class DeferredBurstArt : public engine::Behaviour {
  protected:
    void OnEnable() override { pending_ = true; }
    void Update() override;

  private:
    bool pending_ = false;
};
