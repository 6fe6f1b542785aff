/*
 * Restarts the particle systems of its node's subtree once per enable, in the first Update after
 * OnEnable has set the flag.
 */
#include "ui/art/DeferredBurstArt.h"

#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"

void DeferredBurstArt::Update() {
    if (!pending_) return;
    pending_ = false;
    std::vector<engine::ParticleSystem*> systems;
    node()->GetComponentsInChildren<engine::ParticleSystem>(systems);
    for (engine::ParticleSystem* ps : systems) {
        // Stopping first lets a reused system start its burst afresh.
        ps->Stop(true);
        ps->Play();
    }
}
