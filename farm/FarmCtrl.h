#pragma once
// The farm world's controller: it sits 100 units above the factory, makes the farm scene on
// its first showing and then only shows and hides it, and keeps the areas in step with their
// buildings.
#include <glm/glm.hpp>

#include "frame/Send.h"
#include "frame/Singleton.h"

class FarmView;

class FarmCtrl : public SceneSingleton<FarmCtrl> {
  public:
    static constexpr glm::vec3 kPosition{0.0f, 100.0f, 0.0f};
    // The farm scene's template: pool path and name.
    static constexpr const char* kPoolPath = "Farm";
    static constexpr const char* kTemplate = "Factory_1";

    FarmView* m_farm = nullptr;

    void Init();
    void ShowFarm(bool show);

    // Bus handlers.
    void ShowFarmMsg(const MsgArgs& args);
    void CEOUpgrade(const MsgArgs& args);
    void FarmItemUpgrade(const MsgArgs& args);

  protected:
    void OnDestroy() override;

  private:
    void ClearMsg();
};
