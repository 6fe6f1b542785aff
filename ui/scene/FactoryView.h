#pragma once
// One factory building in the scene: its stacked floor views, the products sliding down
// its chute, its conveyor belts and the waiting gift box of its packing line. It mirrors
// the factory's records and never changes them.
//
// The building template provides: "FactoryUI" (the lock panel's node), "Floors" (floors
// stack along its local +z), "Colliders/Recycle" (a trigger volume at the chute's end),
// "CurBoxPoint" (where the waiting box stands), "Pack" (the packing robot, see
// PackRobotProxy) and under "Env" the belts named "track_Long..." with their controllers.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "ui/scene/PointData.h"
#include "ui/scene/RobothandState.h"

namespace engine {
class AnimatorController;
class Node;
}  // namespace engine
class FactoryInfo;
class FinishedProductView;
class FloorInfo;
class FloorView;
class IFactoryUI;
class ItemRecycleProxy;
class PackRobotProxy;

class FactoryView : public engine::Behaviour {
  public:
    FactoryInfo* factoryInfo = nullptr;
    float offsetPosX = 75.0f;  // horizontal slide distance
    float time = 0.25f;        // slide duration
    IFactoryUI* factoryUI = nullptr;
    float floorHeight = 9.0f;  // distance between stacked floors
    engine::Node* FloorParent = nullptr;
    std::map<int, FloorView*> floorViews;
    std::vector<FinishedProductView*> finishList;
    ItemRecycleProxy* eggRecycle = nullptr;

    // The packing line's waiting box.
    int curBoxID = 0;
    engine::Node* curBox = nullptr;
    engine::Node* boxPointParent = nullptr;
    std::vector<engine::Node*> itemPointList;
    int itemCount = 0;
    engine::Node* curBoxPoint = nullptr;
    float curFxTime = 0.0f;
    float maxFxTime = 0.25f;
    float boxShowTime = 5.0f;  // the shortest time one box takes to fill
    glm::vec3 defaultBoxsPos{0.0f};
    PackRobotProxy* packRobot = nullptr;
    float curBoxEggTime = 0.0f;

    int unlockFloorCount = 0;
    bool inMoving = false;
    std::vector<engine::AnimatorController*> trackList;
    float trackSpeed = 1.0f;

    void Init(FactoryInfo* info);
    // Slides in from the side of the previous factory (anim) or appears at the origin.
    void Show(int _preFactoryID, bool anim, std::function<void()> action);
    void Hide(int _nextFactoryID, bool anim);
    void HideAll();
    // Everything back to the pool after the game state was replaced.
    void ResetAll();
    void RefreshFloor(bool init);
    // The view of the floor, made on first need when its record is given; null otherwise.
    FloorView* GetFloorView(int _floorID, FloorInfo* _floorInfo, bool init);
    void RefreshUI();
    void RefreshCoin(bool refreshBox);
    void RefreshIncome();
    void ProduceProgress(int floorID, float progress);
    void ProductMoveProgress(int floorID, int productID, float progress);
    // A product reaches the end of its arc: a chute copy takes over its pose and velocity.
    void RecycleProduct(const std::string& templateName, const PointData& pointData,
                        const glm::vec3& velocity);
    void RefreshTrack();
    void CoinCollect() {}

    // The packing line.
    void ChangeBox();
    engine::Node* GetBox(int boxID);
    void EggRecycleAction(engine::Node* obj);
    void ShowBoxEgg(engine::Node* obj);
    void BaleBox();
    void CleanBoxEgg();
    void RobothandAction(RobothandState state);

    // The belts sweets ride down to the packing line, in world space: the chute from the
    // top of the tower to its front end, then the ramp (when the building has one) down to
    // the catch volume. `down` is the unit direction down the belt under world z, `endZ`
    // where the last belt ends. False without a chute.
    bool ChuteBelt(float z, glm::vec3& down, float& endZ) const;
    // A product that fell off the chute, past everything it could land on: back to the pool.
    void DropProduct(FinishedProductView* product);

    // Pool path and template name of a floor of this factory.
    std::string FloorTemplateName(const FloorInfo& floor) const;
    // The floor's slot in the tower, 1 to maxFloorCount.
    static int FloorSlot(int floorID);
    // Local z of a slot: stacked by floorHeight, with a gap above the fifth floor.
    float FloorLocalZ(int slot) const;

  protected:
    void Update() override;

  private:
    void RemoveFinished(const FinishedProductView* view);

    // A belt in the building's space: its direction down and its lower end.
    struct Belt {
        bool found = false;
        glm::vec3 down{0.0f, 0.0f, -1.0f};
        glm::vec3 lowEnd{0.0f};
    };
    // The belt along the box collider of the named node, if there is one.
    Belt FindBelt(const std::string& path) const;
    Belt chute_, ramp_;
    // The belts in world space, for the building's pose of that transform version.
    struct WorldBelts {
        uint64_t version = 0;
        glm::vec3 chuteDown{0.0f}, rampDown{0.0f};
        float chuteEndZ = 0.0f, endZ = 0.0f;
    };
    mutable WorldBelts world_;
};
