#pragma once
// One manager building of the farm: the building model (shown once its manager is hired)
// and the price button in front of its lot, which opens FarmUpgradeWindow to hire or level
// up the manager. The first hire drops the building onto its lot.
//
// Child names it looks up on its panel: "Canvas/btnUpgrade" with "Text",
// "iconBg/iconBuild", "iconBg/iconUpgrade", and the sign "Canvas/txtName" when there is one;
// on the model a particle effect "Puff" for the landing when there is one.
#include <glm/glm.hpp>

#include "engine/tween/Tween.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine
class CEOInfo;

class FarmBuildingView {
  public:
    static constexpr float kDropHeight = 10.0f;
    static constexpr float kDropTime = 0.5f;

    FarmBuildingView(engine::Node* _go, engine::Node* _ui);

    engine::Node* go;
    engine::Node* ui;
    CEOInfo* ceoInfo = nullptr;
    engine::Button* btnUpgrade = nullptr;
    engine::Text* txtCost = nullptr;
    engine::Node* imgBuild = nullptr;
    engine::Node* imgUpgrade = nullptr;

    void Refresh();
    void OnUpgradeClick();
    // After a hire or a level-up from the window.
    void SuccessUpgrade();
    // The price shown: the hire price until hired, then the level-up price.
    double Price() const;
    bool Dropping() const { return drop_.IsActive(); }

  private:
    engine::Text* txtName_ = nullptr;
    engine::Tween drop_;
    glm::vec3 home_{0.0f};
};
