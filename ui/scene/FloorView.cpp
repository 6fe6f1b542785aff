/*
 * Keeps one floor's visuals in step with its FloorInfo record. Init finds the template's nodes and
 * resets what an earlier use left behind, then ShowStepModel picks the machine and places the
 * candy. Progress calls reach products made on demand, and finished ones are passed up to the
 * factory. Earn pop-ups circulate between this class and FxEarnProxy: the floor starts them, and
 * they put themselves on the waiting list when their time is up.
 */
#include "ui/scene/FloorView.h"

#include "base/Random.h"
#include "economy/factory/FactoryMgr.h"
#include "economy/floor/FloorInfo.h"
#include "economy/floor/NewItemWindow.h"
#include "engine/scene/Node.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "frame/ObjectPool.h"
#include "frame/TimeDelayCtrl.h"
#include "refdata/RefFloor.h"
#include "ui/framework/WindowMgr.h"
#include "ui/scene/FactoryView.h"
#include "ui/scene/FxEarnProxy.h"
#include "ui/scene/IFloorUI.h"
#include "ui/scene/ProductView.h"

namespace {
constexpr float kEarnSpreadX =
    0.25f;  // pop-ups of one floor do not sit exactly on top of each other
}

// Constructor and destructor are defined here because productDic owns ProductView objects, which
// the header only forward declares; unique_ptr needs the complete type to delete them.
FloorView::FloorView() = default;
FloorView::~FloorView() = default;

void FloorView::Init(FactoryView* _factoryView, FloorInfo* _floorInfo, bool init) {
    // A pooled floor may have shown another floor before: start from a clean slate.
    StopDelays();
    HideAll();
    // Must follow HideAll, which walks these entries to hide their products.
    productDic.clear();
    // Step 0 makes ShowStepModel below see a change and choose the machine afresh; otherwise a
    // reused floor at the same step would return early.
    curStepLv = 0;
    curStepModel = nullptr;

    factoryView = _factoryView;
    floorInfo = _floorInfo;
    refFloor = _floorInfo ? _floorInfo->refFloor : nullptr;

    if (engine::Node* ui = node()->Find("FloorBase/productLineUI"); ui && IFloorUI::Attach()) {
        floorUI = IFloorUI::Attach()(*ui);
        if (floorUI) floorUI->InitCtrl(this);
    }
    animEarn = node()->Find("FloorBase/coinCount");
    txtEarn = nullptr;
    if (animEarn) {
        animEarn->SetActive(false);
        txtEarn = animEarn->GetComponentInChildren<engine::Text>(true);
    }
    floorID = FactoryView::FloorSlot(refFloor ? refFloor->FloorID : 0);

    // Missing anchors fall back to the floor's own node, so later code can use itemPoint and
    // producePoint without null checks.
    itemPoint = node()->Find("FloorBase/ItemPoint/model");
    if (!itemPoint) itemPoint = node();
    producePoint = node()->Find("FloorBase/ProducePoint");
    if (!producePoint) producePoint = node();
    stepModelList.clear();
    if (engine::Node* road = node()->Find("Road"))
        for (const auto& child : road->children())
            if (child->name().find("level") != std::string::npos)
                stepModelList.push_back(child.get());

    ShowStepModel(init);

    // Only a floor set up with init presents its product; the delay captures this, so StopDelays
    // has to cancel it before the floor is reused or destroyed.
    if (init && floorInfo)
        newItemDelay_ = TimeDelayCtrl::Instance().AddDelay(kNewItemDelay, [this] {
            newItemDelay_ = nullptr;
            OpenNewItemWindow();
        });
}

void FloorView::OpenNewItemWindow() {
    // Without the window set (the scene alone, in tools and tests) there is nothing to show.
    if (!floorInfo || !engine::ComponentRegistry::Has(WindowMgr::WindowName<NewItemWindow>()))
        return;
    if (NewItemWindow* window = NewItemWindow::Instance())
        window->ShowWindow(floorInfo->productTypeID, floorInfo->productID, floorInfo);
}

void FloorView::Refresh() {
    if (floorUI) {
        floorUI->RefreshData();
        floorUI->RefreshUI();
    }
    ShowStepModel(true);
}

void FloorView::RefreshUI() {
    if (floorUI) floorUI->RefreshUI();
}

// Does work only when the step changes, so frequent calls are cheap. Step lv shows the model at
// index lv - 1: step 3 activates stepModelList[2] and hides the rest, which relies on the children
// of "Road" being in step order. If no index matches, curStepModel stays null.
void FloorView::ShowStepModel(bool) {
    if (!floorInfo) return;
    int pre = 0, next = 0;
    const int lv = FactoryMgr::GetStepLv(floorInfo->Lv(), pre, next);
    if (lv == curStepLv) return;
    curStepLv = lv;
    curStepModel = nullptr;
    for (size_t i = 0; i < stepModelList.size(); ++i) {
        const bool shown = static_cast<int>(i) == lv - 1;
        stepModelList[i]->SetActive(shown);
        if (shown) curStepModel = stepModelList[i];
    }
    SetKnifeModel();
    // The candy is taken from the pool once and kept across step changes; only its placement is
    // renewed.
    if (!item) item = ObjectPool::Instance().Get("Item", ItemTemplateName(), itemPoint, false);
    item->SetParent(itemPoint, false);
    item->SetLocalPosition(glm::vec3(0.0f));
    item->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void FloorView::SetKnifeModel() {}

void FloorView::ProduceProgress(float) {}

void FloorView::ProductMoveProgress(int _index, float progress) {
    // Indexing the map inserts an empty pointer for a new index, which is then filled, so each
    // index keeps one ProductView until productDic is cleared.
    std::unique_ptr<ProductView>& product = productDic[_index];
    if (!product) product = std::make_unique<ProductView>(this);
    product->SetProgress(progress);
}

void FloorView::HideAll() {
    for (FxEarnProxy* fx : fxEarnPool) fx->Recycle();
    // Both lists go together: fxWaitUsePool points at pop-ups that fxEarnPool also holds, and a
    // leftover entry would let ShowEarn reuse one already back in the pool.
    fxEarnPool.clear();
    fxWaitUsePool.clear();
    for (auto& [index, product] : productDic) product->HideAll();
}

// Reuses the pop-up that has waited longest and makes a new one only when none is parked. Three
// earnings in quick succession create three pop-ups; a later one takes the first of them to
// finish. The random x offset is chosen at creation and kept on reuse.
void FloorView::ShowEarn(double gain) {
    FxEarnProxy* fx = nullptr;
    if (fxWaitUsePool.empty()) {
        engine::Node* parent = animEarn && animEarn->parent() ? animEarn->parent() : node();
        engine::Node* pop = ObjectPool::Instance().Get("Particle", "coinCount", parent, false);
        const glm::vec3 at = animEarn ? animEarn->position() : node()->position();
        pop->SetPosition(at +
                         glm::vec3(base::Random::Range(-kEarnSpreadX, kEarnSpreadX), 0.0f, 0.0f));
        fx = pop->GetOrAddComponent<FxEarnProxy>();
        fx->Init(this);
        fxEarnPool.push_back(fx);
    } else {
        fx = fxWaitUsePool.front();
        fxWaitUsePool.erase(fxWaitUsePool.begin());
    }
    fx->Use(gain);
}

void FloorView::RecycleProduct(const std::string& templateName, const PointData& pointData,
                               const glm::vec3& velocity) {
    if (factoryView) factoryView->RecycleProduct(templateName, pointData, velocity);
}

// Order matters: pop-ups, products and the candy are released while the floor still holds them,
// and the floor's own node goes back last.
void FloorView::ResetAll() {
    HideAll();
    StopDelays();
    productDic.clear();
    if (item) ObjectPool::Instance().Recycle(item, true);
    item = nullptr;
    curStepLv = 0;
    curStepModel = nullptr;
    floorUI = nullptr;
    ObjectPool::Instance().Recycle(node(), true);
}

std::string FloorView::ProductTemplateName() const {
    if (!floorInfo) return {};
    return "Candy" + std::to_string(floorInfo->productTypeID) + "_" +
           std::to_string(floorInfo->productID);
}

// Product type 2 with id 3 gives "Candy2_Item_3" here and "Candy2_3" in ProductTemplateName.
std::string FloorView::ItemTemplateName() const {
    if (!floorInfo) return {};
    return "Candy" + std::to_string(floorInfo->productTypeID) + "_Item_" +
           std::to_string(floorInfo->productID);
}

void FloorView::StopDelays() {
    if (newItemDelay_ && TimeDelayCtrl::HasInstance())
        TimeDelayCtrl::Instance().StopDelay(newItemDelay_);
    newItemDelay_ = nullptr;
}

void FloorView::OnDestroy() {
    StopDelays();
}
