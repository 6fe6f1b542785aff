/*
 * Flies a reward balloon across the main screen as a small state machine. Show picks the kind,
 * fixes the amount and starts the first leg; Update then moves it along curved legs, rests it
 * between hops and sends it away when its time is up. A tap hides it and passes kind and amount to
 * FlyRewardWindow, which does the granting. StartLeg is the common entry to a movement phase, and
 * time_ runs across all legs while legTime_ restarts with each.
 */
#include "progression/boosts/FlyRewardProxy.h"

#include <algorithm>
#include <cmath>

#include "base/Random.h"
#include "economy/factory/FactoryMgr.h"
#include "engine/assets/Assets.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIModelView.h"
#include "progression/boosts/FlyRewardWindow.h"
#include "progression/research/UpgradeMgr.h"

namespace {
// Ordered to match ModelIndex, not the enum values: AutoCollect is 1 in the enum but uses slot 2.
constexpr const char* kModelNames[3] = {"Bonus_3", "Bonus_2", "Bonus_1"};

int ModelIndex(FlyRewardType type) {
    switch (type) {
        case FlyRewardType::Coin:
            return 0;
        case FlyRewardType::Boost:
            return 1;
        case FlyRewardType::AutoCollect:
            return 2;
    }
    return 0;
}
}  // namespace

void FlyRewardProxy::Init() {
    btnReward = node()->GetComponent<engine::Button>();
    if (btnReward) {
        // Removing first keeps a single registration when Init runs again.
        btnReward->onClick.RemoveListener(this, &FlyRewardProxy::OnRewardClick);
        btnReward->onClick.AddListener(this, &FlyRewardProxy::OnRewardClick);
    }
    for (int i = 0; i < 3; ++i) {
        engine::Node* m = node()->Find(kModelNames[i]);
        models[i] = m;
        if (!m) continue;
        // A model slot shows its balloon, built once from the scene art.
        auto* view = m->GetComponent<engine::UIModelView>();
        // Only an empty slot gets a balloon, so a repeated Init does not stack a second one.
        if (view && view->model && view->model->childCount() == 0)
            if (const engine::Template* tpl =
                    engine::Assets::LoadTemplate(std::string("Prefab/Bonus/") + kModelNames[i])) {
                engine::Node* balloon = engine::Instantiate(*tpl, view->model);
                balloon->SetLayerRecursive(engine::Layers::UI);
            }
    }
    Hide();
}

std::vector<FlyRewardType> FlyRewardProxy::Candidates() {
    const FactoryMgr& mgr = FactoryMgr::Instance();
    // Coin is never erased, so the list has at least one entry and the random pick in Show has
    // something to choose from.
    std::vector<FlyRewardType> list{FlyRewardType::Coin, FlyRewardType::Boost,
                                    FlyRewardType::AutoCollect};
    if (mgr.autoCollect) std::erase(list, FlyRewardType::AutoCollect);
    if (mgr.boostOpen) std::erase(list, FlyRewardType::Boost);
    return list;
}

void FlyRewardProxy::Show() {
    const double income = FactoryMgr::Instance().secondIncome;
    if (income <= 0.0) return;
    inFly = true;
    const std::vector<FlyRewardType> list = Candidates();
    curRewardType = list[base::Random::Range(0, static_cast<int>(list.size()))];
    reward = 0.0;
    if (curRewardType == FlyRewardType::Coin)
        reward = income * 300.0 * (1.0 + UpgradeMgr::Instance().GetProfit(ProfitType::FreeCash));
    for (int i = 0; i < 3; ++i)
        if (models[i]) models[i]->SetActive(i == ModelIndex(curRewardType));
    node()->SetActive(true);
    time_ = 0.0f;
    // With no current spot, OtherPosition may choose any of the three. SetPos must precede
    // StartLeg, which takes the present position as the start of the leg.
    posIndex_ = -1;
    SetPos(kSpawnPos);
    posIndex_ = OtherPosition();
    StartLeg(kPositions[posIndex_], kFlyInTime, Phase::FlyIn);
    // The first hop is due at 2 + 7 = 9 s, the next ones at 16 and 23 s.
    nextMove_ = kFlyInTime + kMoveEvery;
}

void FlyRewardProxy::OnRewardClick() {
    if (!inFly || phase_ == Phase::FlyAway) return;
    const FlyRewardType type = curRewardType;
    const double amount = reward;
    // Hiding clears inFly before the window opens, so another tap cannot open it again for the
    // same balloon.
    Hide();
    FlyRewardWindow::OpenWindow(type, amount);
}

void FlyRewardProxy::Hide() {
    inFly = false;
    phase_ = Phase::Hidden;
    node()->SetActive(false);
}

int FlyRewardProxy::OtherPosition() const {
    if (posIndex_ < 0) return base::Random::Range(0, 3);
    // A step of 1 or 2 modulo 3 reaches both other spots: from spot 2 it leads to 0 or 1.
    const int step = base::Random::Range(1, 3);  // never the spot it is at
    return (posIndex_ + step) % 3;
}

glm::vec2 FlyRewardProxy::Pos() const {
    return node()->rect() ? node()->rect()->anchoredPosition() : glm::vec2(node()->localPosition());
}

void FlyRewardProxy::SetPos(glm::vec2 p) {
    if (node()->rect())
        node()->rect()->SetAnchoredPosition(p);
    else
        node()->SetLocalPosition(glm::vec3(p, 0.0f));
}

void FlyRewardProxy::StartLeg(glm::vec2 to, float duration, Phase phase) {
    // Starts from where the balloon really is, bob or unfinished hop included, so a new leg begins
    // without a jump.
    from_ = Pos();
    to_ = to;
    // Each leg swings out to one side of the straight line, like a balloon in the wind.
    const glm::vec2 d = to_ - from_;
    // The unit vector at right angles to the leg; a leg of at most one unit gets none, which
    // avoids dividing by zero.
    const glm::vec2 side =
        glm::length(d) > 1.0f ? glm::vec2(-d.y, d.x) / glm::length(d) : glm::vec2(0.0f);
    // The control point lies a quarter of the length off the middle: a 400 unit leg has it 100
    // units out, and the curve itself swings out 50.
    bend_ = (from_ + to_) * 0.5f + side * (0.25f * glm::length(d));
    legTime_ = 0.0f;
    legLength_ = duration;
    phase_ = phase;
}

void FlyRewardProxy::Update() {
    if (phase_ == Phase::Hidden) return;
    const float dt = engine::Time::deltaTime();
    time_ += dt;
    legTime_ += dt;
    if (phase_ == Phase::FlyIn || phase_ == Phase::Move || phase_ == Phase::FlyAway) {
        const float t = std::clamp(legTime_ / legLength_, 0.0f, 1.0f);
        const float e = t * t * (3.0f - 2.0f * t);  // ease in and out
        // Three nested mixes trace a quadratic Bezier curve from from_ through the pull of bend_
        // to to_.
        const glm::vec2 a = glm::mix(from_, bend_, e), b = glm::mix(bend_, to_, e);
        SetPos(glm::mix(a, b, e));
        if (t >= 1.0f) {
            if (phase_ == Phase::FlyAway) {
                Hide();
                return;
            }
            phase_ = Phase::Rest;
        }
    }
    if (phase_ == Phase::Rest) {
        // A gentle bob while it waits to be tapped.
        SetPos(kPositions[posIndex_] + glm::vec2(0.0f, 14.0f * std::sin(time_ * 2.2f)));
    }
    // Tested before the hop, so at 30 s leaving wins over the hop due then; it may also cut a move
    // short. The phase test keeps the last leg from restarting each frame.
    if (phase_ != Phase::FlyAway && time_ >= REWARD_DISAPPEAR_TIME) {
        StartLeg(kAwayPos, kFlyAwayTime, Phase::FlyAway);
        return;
    }
    if (phase_ == Phase::Rest && time_ >= nextMove_) {
        posIndex_ = OtherPosition();
        StartLeg(kPositions[posIndex_], kMoveTime, Phase::Move);
        // Advanced from the planned time rather than from now, so late frames do not shift later
        // hops.
        nextMove_ += kMoveEvery;
    }
}
