#pragma once
// The farm world ("Prefab/Farm/Factory_1"), built in code: three fenced production areas
// with their machines, belts and cartons; ten lots for the manager buildings; the barn,
// silo and windmill; lanes with walking workers; meadows, orchards and fields as far as the
// farm camera can be dragged. Everything is drawn on its own layer, seen only by the farm's
// camera, so the factory's in-scene panels below can never catch a tap meant for the farm.
//
// Child names (the farm views look them up):
//   FactoryBuild/factoryCamera                 the farm camera
//   FactoryBuild/Building/bgMachine_1 … _10    manager buildings (inactive until hired), each
//                                              with a landing "Puff"
//   FactoryBuild/BuildUI/BuildUI_1 … _10       their signs and price buttons (Canvas/…)
//   FactoryBuild/Area/Area_1 … _3              machine_1 … _10 (each with ProductPoint),
//                                              outPoint, "carton (4)" (bool IsClose, trigger
//                                              Collect)
//   FactoryBuild/AreaUI/Area1 … Area3          getMoneyUI (animation while a payout is ready),
//                                              unlockUI_factoryArea
//   FactoryAI/Point_1 …                        way points; the node carries the lanes
//   AIChar/Worker_1 …                          workers (agent + "manWorker 1", bool Walk)
//   Directional Light                          the farm's sun
#include <glm/glm.hpp>

#include <memory>

#include "engine/scene/Node.h"

class FarmArt {
  public:
    static constexpr const char* kTemplate = "Prefab/Farm/Factory_1";
    // The farm's drawing layer: only the farm camera draws it.
    static constexpr int kLayer = 9;

    // Where the farm's buildings stand in the farm (local to its root) and which way they
    // face: the camera looks along this heading, so the drag of the farm view (turned by
    // 115 degrees) moves the picture with the finger.
    static constexpr glm::vec3 kOrigin{36.0f, 0.0f, 81.0f};
    static constexpr float kHeading = 245.0f;
    // The camera's start pose under "FactoryBuild": the three areas in view.
    static constexpr glm::vec3 kCameraLocal{0.0f, 33.0f, -19.5f};
    static constexpr float kCameraPitch = 55.0f;
    static constexpr int kAreas = 3;
    static constexpr int kLots = 10;
    static constexpr int kMachines = 10;

    // Centre of area i (0-based) and of manager lot i, on the ground, under "FactoryBuild".
    static glm::vec3 AreaCenter(int i);
    static glm::vec3 LotCenter(int i);

    static void Register();
    static std::unique_ptr<engine::Node> BuildFarm();
};
