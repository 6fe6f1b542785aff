#pragma once
// The packing robot at the foot of a building: it takes a full gift box, carries it onto
// the outgoing conveyor, puts a lid and a flower on it, and the conveyor moves the row of
// packed boxes along. Six arm animation events drive it, in the order of RobothandState.
//
// Below "Pack": the arm "robotHand/robotHand_1" (its controller plays the trigger "Pack";
// the carry point is its descendant "boxParent"), "StartPoint" and "TargetPoint" (the
// loose lid and flower slide from one to the other) and the outgoing belt "track_Long".
#include <functional>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "ui/scene/RobothandState.h"

namespace engine {
class AnimatorController;
class Node;
}  // namespace engine
class RobothandProxy;

class PackRobotProxy : public engine::Behaviour {
  public:
    std::function<void(RobothandState)> action;
    RobothandProxy* robothand = nullptr;
    bool isReady = true;
    engine::Node* boxParent = nullptr;  // the arm's carry point
    engine::AnimatorController* m_anim = nullptr;
    int targetBoxID = 0;
    engine::Node* targetBox = nullptr;
    engine::AnimatorController* animBox = nullptr;
    engine::Node* targetBoxLid = nullptr;
    engine::Node* targetBoxFlower = nullptr;
    engine::Node* newBoxLid = nullptr;
    engine::Node* newBoxFlower = nullptr;
    engine::Node* startPoint = nullptr;
    engine::Node* targetPoint = nullptr;
    engine::AnimatorController* animTrack = nullptr;  // the outgoing conveyor
    int maxBoxCount = 4;
    std::vector<engine::Node*> boxList;  // packed boxes, oldest first
    engine::RoutineHandle coDelay;

    static constexpr float kArmSpeed = 2.0f;
    static constexpr float kLooseMoveTime = 1.0f;  // a loose lid or flower slides in
    static constexpr float kRowStep = 5.0f;        // conveyor move of the packed row
    static constexpr float kRowMoveTime = 1.0f;

    void Init(std::function<void(RobothandState)> callback);
    void Play(engine::Node* box, int _boxID);
    void AnimatorState(RobothandState state);
    void MoveBoxs();
    void Show();
    void CleanItem(bool cleanAll);
    void Reset();
    // The products inside the box being packed back to the pool.
    void CleanBoxEgg();

  protected:
    void OnDestroy() override;

  private:
    engine::Routine StopTrack();
    engine::Node* TakeLoose(const char* prefix, const engine::Node* fitted);
    static void RecycleLoose(engine::Node*& loose);
};
