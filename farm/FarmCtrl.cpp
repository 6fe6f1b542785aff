/*
 * Connects the farm scene to the message bus: Init places the node and subscribes three handlers,
 * and ClearMsg removes the same three. The scene is built by the first request to show it and kept
 * in m_farm, so code that refreshes it checks that pointer first.
 */
#include "farm/FarmCtrl.h"

#include "engine/scene/Node.h"
#include "farm/FarmView.h"
#include "frame/ObjectPool.h"

void FarmCtrl::Init() {
    node()->SetPosition(kPosition);
    Send::Listen<&FarmCtrl::ShowFarmMsg>(SendType::ShowFarm, this);
    Send::Listen<&FarmCtrl::CEOUpgrade>(SendType::CEOUpgrade, this);
    Send::Listen<&FarmCtrl::FarmItemUpgrade>(SendType::FarmItemUpgrade, this);
    // Play restarted (a cloud restore): the farm shows what the restored game holds.
    if (m_farm) {
        m_farm->RefreshBuilding();
        m_farm->RefreshItem();
    }
}

void FarmCtrl::ClearMsg() {
    Send::Unlisten<&FarmCtrl::ShowFarmMsg>(SendType::ShowFarm, this);
    Send::Unlisten<&FarmCtrl::CEOUpgrade>(SendType::CEOUpgrade, this);
    Send::Unlisten<&FarmCtrl::FarmItemUpgrade>(SendType::FarmItemUpgrade, this);
}

void FarmCtrl::OnDestroy() {
    // The bus may already be gone when this node is destroyed.
    if (Send::HasInstance()) ClearMsg();
    SceneSingleton<FarmCtrl>::OnDestroy();
}

void FarmCtrl::ShowFarm(bool show) {
    if (!m_farm) {
        // Hiding a farm that was never shown must not build it.
        if (!show) return;
        engine::Node* farm = ObjectPool::Instance().Get(kPoolPath, kTemplate, node(), true);
        m_farm = farm->GetOrAddComponent<FarmView>();
        m_farm->Init();
    }
    m_farm->Show(show);
}

void FarmCtrl::ShowFarmMsg(const MsgArgs& args) {
    // A message without arguments counts as a request to hide.
    ShowFarm(!args.empty() && MsgArg<bool>(args, 0));
}

void FarmCtrl::CEOUpgrade(const MsgArgs&) {}

void FarmCtrl::FarmItemUpgrade(const MsgArgs&) {
    if (m_farm) m_farm->RefreshItem();
}
