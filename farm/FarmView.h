#pragma once
// The farm scene's root: its own camera, dragged across the farm and gliding with critical
// damping; the row of manager buildings; the three production areas; the walking workers.
//
// Child names it looks up: "FactoryBuild/factoryCamera", "FactoryBuild/Building" (models
// named "bgMachine…") with their panels under "FactoryBuild/BuildUI" in the same order,
// "FactoryBuild/Area/Area_1" … "Area_3", the area panels "FactoryBuild/AreaUI/Area1" …
// "Area3", the way points under "FactoryAI" and the workers under "AIChar".
#include <glm/glm.hpp>

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "frame/Send.h"
#include "refdata/RefEnums.h"

namespace engine {
class Camera;
}
class FarmAICtrl;
class FarmBuildingView;
class FarmItemView;

class FarmView : public engine::Behaviour {
  public:
    // A drag across the whole screen moves the camera this far, turned to the farm's view.
    static constexpr float kDragUnitsPerScreen = 30.0f;
    static constexpr float kDragTurn = 115.0f;

    engine::Camera* m_camera = nullptr;
    glm::vec2 firstInputPos{0.0f};
    glm::vec2 inputPos{0.0f};
    glm::vec3 defaultCameraPos{0.0f};
    glm::vec3 lastPos{0.0f};
    glm::vec3 targetPos{0.0f};
    glm::vec3 velocity{0.0f};
    float smoothTime = 0.2f;
    glm::vec3 minPos{0.0f, 0.0f, 45.0f};
    glm::vec3 maxPos{80.0f, 0.0f, 170.0f};
    std::vector<std::unique_ptr<FarmBuildingView>> buildingList;
    std::vector<std::unique_ptr<FarmItemView>> itemViewList;
    FarmAICtrl* aiCtrl = nullptr;

    FarmView();
    ~FarmView() override;

    void Init();
    // Shows or hides the scene (and with it the farm camera and light).
    void Show(bool show);
    void RefreshItem();
    void RefreshBuilding();
    FarmItemView* GetItemView(FarmType type) const;
    // Where the camera goes for a drag from `from` to `to` (screen pixels, bottom-left origin)
    // that began with the camera aimed at `start`: clamped to the farm's bounds.
    glm::vec3 DragTarget(const glm::vec3& start, glm::vec2 from, glm::vec2 to) const;

  protected:
    void Update() override;

  private:
    // The panels' prices and names again, in the new language.
    void OnLangChange(const MsgArgs& args);
    bool dragging_ = false;  // the current touch began on the farm, not on the screen's UI
};
