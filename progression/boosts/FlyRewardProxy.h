#pragma once
// The flying reward of the main screen: a balloon that drifts in, hops between three
// spots for half a minute and drifts away. Tapping it opens the reward window with what
// it carries: cash (five minutes of income), a speed boost or auto-collect.
#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "progression/boosts/FlyRewardType.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

class FlyRewardProxy : public engine::Behaviour {
  public:
    // Seconds from appearing to leaving.
    static constexpr float REWARD_DISAPPEAR_TIME = 30.0f;
    static constexpr float kFlyInTime = 2.0f;
    static constexpr float kMoveEvery = 7.0f;
    static constexpr float kMoveTime = 4.0f;
    static constexpr float kFlyAwayTime = 2.0f;
    // Spots (anchored positions, reference pixels from the screen centre) it hops between,
    // clear of the bars and the side columns; it enters from the right and leaves upwards.
    static constexpr std::array<glm::vec2, 3> kPositions{glm::vec2(210, 430), glm::vec2(-90, 120),
                                                         glm::vec2(230, -230)};
    static constexpr glm::vec2 kSpawnPos{820, 520};
    static constexpr glm::vec2 kAwayPos{-250, 1250};

    enum class Phase { Hidden, FlyIn, Rest, Move, FlyAway };

    bool inFly = false;
    FlyRewardType curRewardType = FlyRewardType::Coin;
    double reward = 0.0;
    engine::Button* btnReward = nullptr;
    // The models by kind: [0] "Bonus_3" cash, [1] "Bonus_2" boost, [2] "Bonus_1" auto-collect.
    std::array<engine::Node*, 3> models{};

    // Finds the models (and puts the balloons in them); hides the reward.
    void Init();
    // Launches a reward unless there is no income yet.
    void Show();
    // The candidates for the current effects: cash always, the others unless running.
    static std::vector<FlyRewardType> Candidates();
    void OnRewardClick();

    Phase phase() const { return phase_; }
    // Seconds since it appeared.
    float flyTime() const { return time_; }
    int curPosIndex() const { return posIndex_; }

  protected:
    void Update() override;

  private:
    void Hide();
    void StartLeg(glm::vec2 to, float duration, Phase phase);
    int OtherPosition() const;
    glm::vec2 Pos() const;
    void SetPos(glm::vec2 p);

    Phase phase_ = Phase::Hidden;
    float time_ = 0.0f;     // since it appeared
    float legTime_ = 0.0f;  // since the current leg began
    float legLength_ = 0.0f;
    float nextMove_ = 0.0f;  // time_ at which the next hop starts
    glm::vec2 from_{0.0f}, to_{0.0f}, bend_{0.0f};
    int posIndex_ = -1;
};
