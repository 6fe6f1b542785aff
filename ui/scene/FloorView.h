#pragma once
// One production floor in a factory building: its machine (one model per star step), the
// candy on its cutting table, its products in flight and its earn pop-ups. Candy1View is
// the concrete floor; this base holds what every floor shares.
//
// The floor template provides: "FloorBase/productLineUI" (the floor panel's node),
// "FloorBase/coinCount" (the earn marker), "FloorBase/ItemPoint/model" (where the candy
// lies), "FloorBase/ProducePoint" (where products leave) and under "Road" one machine per
// step named "level...", whose first grandchild holds the knife wheel "knife" with its
// blades "knife...".
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "ui/scene/PointData.h"

namespace engine {
class Node;
class Text;
}  // namespace engine
class FactoryView;
class FloorInfo;
class FxEarnProxy;
class IFloorUI;
class ProductView;
class RefFloor;
class TimeDelayProxy;

class FloorView : public engine::Behaviour {
  public:
    // Delay between a floor's unlock and the window that presents its product.
    static constexpr float kNewItemDelay = 1.25f;

    FactoryView* factoryView = nullptr;
    int floorID = 0;  // slot in the tower, 1 to maxFloorCount
    FloorInfo* floorInfo = nullptr;
    IFloorUI* floorUI = nullptr;
    std::map<int, std::unique_ptr<ProductView>> productDic;
    engine::Node* itemPoint = nullptr;
    engine::Node* item = nullptr;
    int curStepLv = 0;
    engine::Node* curStepModel = nullptr;
    std::vector<engine::Node*> stepModelList;
    engine::Node* animEarn = nullptr;
    engine::Text* txtEarn = nullptr;
    engine::Node* producePoint = nullptr;
    std::vector<FxEarnProxy*> fxEarnPool;
    std::vector<FxEarnProxy*> fxWaitUsePool;
    const RefFloor* refFloor = nullptr;

    FloorView();
    ~FloorView() override;

    virtual void Init(FactoryView* _factoryView, FloorInfo* _floorInfo, bool init);
    virtual void Refresh();
    virtual void ProduceProgress(float progress);
    virtual void ProductMoveProgress(int _index, float progress);
    virtual void HideAll();
    virtual void ShowStepModel(bool init);
    virtual void SetKnifeModel();

    void ShowEarn(double gain);
    void RecycleProduct(const std::string& templateName, const PointData& pointData,
                        const glm::vec3& velocity);
    // Returns the candy item and the floor itself to the pool.
    void ResetAll();
    // The floor panel only.
    void RefreshUI();

    // Pool templates of this floor's product, candy item and their paths.
    std::string ProductTemplateName() const;
    std::string ItemTemplateName() const;

  protected:
    void OnDestroy() override;
    virtual void StopDelays();
    // The window that presents the product of a floor just unlocked.
    void OpenNewItemWindow();

    TimeDelayProxy* newItemDelay_ = nullptr;
};
