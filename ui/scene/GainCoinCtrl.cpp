/*
 * Takes icons from the pool into the System window layer and starts each with an equal share of
 * the gain and its own angle.
 */
#include "ui/scene/GainCoinCtrl.h"

#include "frame/ObjectPool.h"
#include "ui/framework/UIRootTwoD.h"
#include "ui/scene/FxCoinProxy.h"

namespace {
constexpr float kBurstRadius = 0.75f;
}

void GainCoinCtrl::ShowFlyEffect(double gain, const glm::vec3& start, const glm::vec3& final,
                                 int count, const std::string& iconStr) {
    engine::Node* parent = UIRootTwoD::Ensure().LayerHolder(WindowType::System);
    if (count < 1) return;
    for (int i = 0; i < count; ++i) {
        engine::Node* icon = ObjectPool::Instance().Get("Particle", "FxFly", parent, false);
        FxCoinProxy* fx = icon->GetOrAddComponent<FxCoinProxy>();
        fx->Init(iconStr);
        // With a count of 4 and a gain of 100, each icon carries 25 and the angles are 0, 90, 180
        // and 270.
        fx->Spawn(gain / count, start, final, kBurstRadius, 0.0f,
                  (360.0f / static_cast<float>(count)) * i, 1.0f);
    }
}
