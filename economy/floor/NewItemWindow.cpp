/*
 * Shows one product model at a time and turns it until OK is pressed. ShowWindow reuses a model it
 * already holds or takes one from the pool, hides the others and opens the window. Update rotates
 * the shared holder rather than the models, so a newly shown model needs no turning code of its
 * own. The floor passed in is kept for OnOKClick, which decides from it whether to ask for an ad.
 */
#include "economy/floor/NewItemWindow.h"

#include <string>

#include "economy/floor/FloorInfo.h"
#include "engage/KelAdManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIModelView.h"
#include "frame/ObjectPool.h"
#include "refdata/RefFloor.h"
#include "ui/settings/SoundMgr.h"

void NewItemWindow::InitCtrl() {
    itemModelParent = CtrlNode("Root/ItemModel");
    btnOK = Ctrl<engine::Button>("Root/btnOK");
    // The layout's model view holds its 3D subtree under one anchor: that anchor is the
    // "Candy1" holder the models go under.
    if (itemModelParent)
        if (auto* mv = itemModelParent->GetComponent<engine::UIModelView>(); mv && mv->model) mv->model->SetName("Candy1");
}

void NewItemWindow::InitMsg() {
    if (btnOK) btnOK->onClick.AddListener(this, &NewItemWindow::OnOKClick);
}

void NewItemWindow::ClearMsg() {
    if (btnOK) btnOK->onClick.RemoveListener(this, &NewItemWindow::OnOKClick);
}

void NewItemWindow::ShowWindow(int typeID, int productID, FloorInfo* info) {
    floorInfo = info;
    // Without a floor or its reference row the id is 0, which OnOKClick treats like the first
    // floor: no ad.
    floorID = info && info->refFloor ? info->refFloor->FloorID : 0;
    const std::string name = "Candy" + std::to_string(typeID) + "_" + std::to_string(productID);
    // Held models are recognised by their instance name, so type 2 with product 3 is looked up as
    // "Candy2_3(Clone)".
    const std::string clone = name + "(Clone)";
    engine::Node* match = nullptr;
    for (engine::Node* model : itemList) {
        const bool same = model->name() == clone;
        model->SetActive(same);
        if (same) match = model;
    }
    if (!match && itemModelParent) {
        engine::Node* model = ObjectPool::Instance().GetGO("Product", name, itemModelParent, false);
        if (engine::Node* holder = itemModelParent->Find("Candy1")) model->SetParent(holder, false);
        // Reset after reparenting, so the model sits centred and unrotated in the holder whatever
        // transform it came with.
        model->SetLocalPosition(glm::vec3(0.0f));
        model->SetLocalRotation(glm::quat(1, 0, 0, 0));
        model->SetLocalScale(glm::vec3(1.0f));
        model->SetLayerRecursive(engine::Layers::UI);
        // Only looked at here: the chute's physics must never see it.
        std::vector<engine::Collider*> colliders;
        model->GetComponentsInChildren(colliders, true);
        for (engine::Collider* c : colliders) c->SetEnabled(false);
        if (auto* body = model->GetComponent<engine::Rigidbody>()) body->SetEnabled(false);
        itemList.push_back(model);
    }
    // Each showing starts from the same angle, also for a reused model.
    turn_ = 0.0f;
    WindowMgr::Instance().OpenWindow<NewItemWindow>();
}

void NewItemWindow::Update() {
    if (!itemModelParent) return;
    engine::Node* holder = itemModelParent->Find("Candy1");
    if (!holder) return;
    // Unscaled time keeps the model turning while game time is slowed or stopped; a full turn
    // takes 7.2 seconds.
    turn_ += kTurnSpeed * engine::Time::unscaledDeltaTime();
    // Subtracting keeps the overshoot, so 361 continues at 1 without a jump.
    if (turn_ >= 360.0f) turn_ -= 360.0f;
    holder->SetLocalEulerAngles({-15.0f, turn_, 0.0f});
}

void NewItemWindow::OnOKClick() {
    SoundMgr::Instance().PlaySound("click");
    if (floorID > 1 && floorInfo && !floorInfo->adUnlock && !floorInfo->FloorReset())
        Kel::KelAdManager::Instance().ShowInterAD("FloorUnlock", true);
    // The window closes right after the ad request, without waiting for its outcome.
    WindowMgr::Instance().CloseWindow<NewItemWindow>();
}
