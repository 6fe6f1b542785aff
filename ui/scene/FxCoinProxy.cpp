/*
 * Flies a reward icon in two chained tweens. Init sets the sprite and activates the node, Spawn
 * starts the outward burst, its completion calls Collect for the flight to the target, and arrival
 * calls Clear. All tweens share one handle, which is killed before it is replaced.
 */
#include "ui/scene/FxCoinProxy.h"

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIImage.h"
#include "frame/ObjectPool.h"
#include "frame/ToolMgr.h"
#include "refdata/LocalAssetMgr.h"

namespace {
// Burst time grows with distance: 2 units take 1 second.
constexpr float kBurstSecondsPerUnit = 0.5f;
}

void FxCoinProxy::Init(const std::string& iconStr) {
    if (engine::Node* icon = node()->Find("imgIcon")) {
        imgIcon = icon->GetComponent<engine::UIImage>();
        if (imgIcon) imgIcon->SetSprite(LocalAssetMgr::Instance().Load_UISprite("UI", iconStr));
    }
    isSpawn = false;
    canCollect = false;
    node()->SetActive(true);
}

void FxCoinProxy::Spawn(double _gain, const glm::vec3& _spawnPos, const glm::vec3& _targetPos,
                        float _radius, float _spawnTime, float _totalTime, float size) {
    gain = _gain;
    spawnPos = _spawnPos;
    targetPos = _targetPos;
    spawnTime = _spawnTime;
    totalTime = _totalTime;
    node()->SetPosition(_spawnPos);
    node()->SetLocalScale(glm::vec3(size));
    const float angle = static_cast<float>(ToolMgr::Instance().RangeWithMax(0, 360));
    flyPos = ToolMgr::Instance().GetRotPos(_spawnPos + glm::vec3(0.0f, _radius, 0.0f), _spawnPos,
                                           angle, false);
    isSpawn = false;
    tweener.Kill();
    tweener =
        engine::Tweens::Move(node(), flyPos, glm::length(flyPos - _spawnPos) * kBurstSecondsPerUnit)
            .OnComplete([this] {
                canCollect = true;
                Collect();
            });
}

// Does nothing until the burst has ended, and lowering the flag at once keeps a second call from
// restarting the flight. Duration is distance over speed, so 10 units at speed 5 take 2 seconds.
void FxCoinProxy::Collect() {
    if (!canCollect) return;
    canCollect = false;
    tweener.Kill();
    const float distance = glm::length(targetPos - node()->position());
    tweener =
        engine::Tweens::Move(node(), targetPos, distance / speed).OnComplete([this] { Clear(); });
}

void FxCoinProxy::Clear() {
    // Stops the tween first, so it cannot go on moving a node that is back in the pool.
    tweener.Kill();
    ObjectPool::Instance().Recycle(node(), true);
}
