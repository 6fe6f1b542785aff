#pragma once
// The scene camera: the player scrolls the factory tower by dragging vertically (or with
// the mouse wheel); the camera glides to its target with critical damping, its upper limit
// follows the unlocked floors, and a factory change puts it back at the bottom. Taps on
// scene objects that carry a RayButtonProxy click them.
#include <glm/glm.hpp>

#include "frame/Send.h"
#include "frame/Singleton.h"

namespace engine {
class Camera;
class Light;
}  // namespace engine
class RayButtonProxy;

class CameraCtrl : public SceneSingleton<CameraCtrl> {
  public:
    engine::Camera* m_camera = nullptr;
    engine::Light* m_light = nullptr;
    glm::vec2 firstInputPos{0.0f};
    glm::vec2 inputPos{0.0f};
    glm::vec3 defaultPos{0.0f};
    glm::vec3 lastPos{0.0f};
    glm::vec3 targetPos{0.0f};
    float perFloorHeight = 9.0f;
    float highest = 0.0f;
    glm::vec3 velocity{0.0f};
    float smoothTime = 0.2f;
    bool isInit = false;
    RayButtonProxy* clickRayBtn = nullptr;

    // Drag: a whole screen height moves the target by this many units (up lowers it).
    static constexpr float kDragUnitsPerScreen = -50.0f;
    // Mouse wheel: one notch moves the target as a drag of a tenth of the screen would.
    static constexpr float kWheelUnitsPerNotch = 5.0f;
    static constexpr float kRayLength = 50.0f;

    // The start pose of a camera rig made without the scene art's template: the bottom of
    // the scroll range, showing the packing yard and the first floors.
    static constexpr glm::vec3 kStartPosition{0.0f, 29.0f, -24.0f};
    static constexpr glm::vec3 kStartEuler{52.0f, 0.0f, 0.0f};
    static constexpr glm::vec3 kLightEuler{50.0f, 32.0f, 0.0f};

    // The camera rig ("Main Camera" with its camera and the child "Directional Light", from
    // the template "Prefab/Scene/Main Camera" when there is one), made when the scene has
    // none; returns its controller.
    static CameraCtrl& Ensure();

    void Init();
    // The camera is within two floors of the top of its range.
    bool ClosestLast() const;
    void ShowCamera(bool show);
    void GetHighest();
    RayButtonProxy* GetRayButton() const;
    // Fewer than three windows are open (the main screen and the top bar always are).
    bool CanCtrl() const;
    // Field of view for a screen aspect (width / height): wider screens see less.
    static float FieldOfViewFor(float aspect);

    // Bus handlers.
    void FactoryChange(const MsgArgs& args);
    void FloorUnlock(const MsgArgs& args);
    void CameraToLastLockFloor(const MsgArgs& args);
    void ShowFarm(const MsgArgs& args);

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    void ClearMsg();
    bool touchOnScene_ = false;  // the current touch began on the scene, not on the UI
    float lastAspect_ = 0.0f;
};
