/*
 * Owns the building views and decides which of them a bus message reaches. Messages that carry a
 * factory ID go to that factory's view if it was built, those without one go to the current
 * factory's view, and a speed boost or world change goes through all of them. NextFactor slides
 * between two buildings and holds inChange until MoveComplete, while the portal replaces the main
 * camera's picture without changing the current factory. Views stay in viewDic once built, also
 * after a reset.
 */
#include "ui/scene/FactoryCtrl.h"

#include "economy/factory/FactoryMgr.h"
#include "frame/ObjectPool.h"
#include "refdata/RefMap.h"
#include "refdata/RefWorld.h"
#include "ui/framework/WindowMgr.h"
#include "ui/scene/CameraCtrl.h"
#include "ui/scene/FactoryView.h"
#include "ui/scene/FloorView.h"

namespace {
constexpr const char* kDefaultFactory = "Factory_1_1";
constexpr const char* kNewWorldWindow = "NewWorldWindow";
}  // namespace

// The building is shown before the handlers are registered, so the first messages already find a
// current view.
void FactoryCtrl::Init() {
    InitFactory();
    InitMsg();
}

void FactoryCtrl::InitFactory() {
    FactoryMgr& mgr = FactoryMgr::Instance();
    // The previous ID 0 stands for no factory. There is no slide here, so no completion callback
    // is needed.
    if (FactoryInfo* info = mgr.GetInfo(mgr.CurFactoryID()))
        GetView(info->factoryID, info)->Show(0, false, nullptr);
}

// Falls back to the default building when the info, its map row or the map name is missing.
std::string FactoryCtrl::FactoryTemplateName(const FactoryInfo* info) {
    if (info && info->refMap && !info->refMap->MapName.empty()) return info->refMap->MapName;
    return kDefaultFactory;
}

FactoryView* FactoryCtrl::GetView(int _factoryID, FactoryInfo* _info) {
    FactoryInfo* info = _info ? _info : FactoryMgr::Instance().GetInfo(_factoryID);
    // A known view is returned as it is, and the info passed in is then ignored.
    if (auto it = viewDic.find(_factoryID); it != viewDic.end()) return it->second;
    engine::Node* building =
        ObjectPool::Instance().Get("Factory", FactoryTemplateName(info), node(), true);
    FactoryView* view = building->GetOrAddComponent<FactoryView>();
    view->Init(info);
    viewDic[_factoryID] = view;
    return view;
}

FactoryView* FactoryCtrl::FindView(int _factoryID) const {
    auto it = viewDic.find(_factoryID);
    return it == viewDic.end() ? nullptr : it->second;
}

FactoryView* FactoryCtrl::CurView() const {
    return FindView(FactoryMgr::Instance().CurFactoryID());
}

// Requests during a slide are dropped, not queued. The old view is told the next ID and the new
// view the old one, so both derive the same direction: from factory 1 to 2 the old building moves
// to -offsetPosX while the new one comes in from +offsetPosX.
void FactoryCtrl::NextFactor(bool right) {
    if (inChange) return;
    FactoryMgr& mgr = FactoryMgr::Instance();
    const int cur = mgr.CurFactoryID();
    const int next = mgr.GetNextID(cur, right);
    if (inPortal) {
        // Back from the portal to the factory that was behind it, whichever way.
        inPortal = false;
        SetPortal("");
        EnableMainCamera(true);
        // The current ID has not changed. The message still makes CameraCtrl return to the bottom
        // of the tower.
        Send::SendMsg(SendType::FactoryChange);
        WindowMgr::Instance().CloseWindow(kNewWorldWindow);
        return;
    }
    // Zero means there is no factory to go to on that side.
    if (next == 0) return;
    inChange = true;
    mgr.SetCurFactoryID(next);
    if (FactoryView* old = FindView(cur)) old->Hide(next, true);
    GetView(next)->Show(cur, true, [this] { MoveComplete(); });
}

// Runs when the new building has arrived, so the unlock check waits for the end of the slide.
void FactoryCtrl::MoveComplete() {
    inChange = false;
    Send::SendMsg(SendType::CheckUnlock);
}

void FactoryCtrl::ShowPortal() {
    inPortal = true;
    const RefWorld* world = FactoryMgr::Instance().refWorld;
    // A world with index 2 shows "Portal_2". Without a world row the name is empty and SetPortal
    // hides every portal.
    SetPortal(world ? "Portal_" + std::to_string(world->Index) : std::string());
    EnableMainCamera(false);
    Send::SendMsg(SendType::FactoryChange);
    WindowMgr::Instance().OpenWindow(kNewWorldWindow);
}

// Takes a portal from the pool on first use and keeps it for later visits. Exactly the portal of
// that name is then active. An empty name is never stored as a key, so it matches none.
void FactoryCtrl::SetPortal(const std::string& nameKey) {
    if (!nameKey.empty() && !portalDic.count(nameKey))
        portalDic[nameKey] = ObjectPool::Instance().Get("Portal", nameKey, node(), true);
    for (auto& [name, portal] : portalDic) portal->SetActive(name == nameKey);
}

void FactoryCtrl::EnableMainCamera(bool enable) {
    // A game without its camera rig (the headless economy tools) has nothing to switch.
    if (CameraCtrl::HasInstance()) CameraCtrl::Instance().ShowCamera(enable);
}

// Clears the views' contents but keeps them in viewDic, so GetView later returns the same
// buildings.
void FactoryCtrl::ResetAll() {
    for (auto& [id, view] : viewDic) view->ResetAll();
}

// Each pair here needs its counterpart in ClearMsg, or the bus keeps a handler of a destroyed
// object.
void FactoryCtrl::InitMsg() {
    Send::Listen<&FactoryCtrl::RefreshUIMsg>(SendType::GoldChange, this);
    Send::Listen<&FactoryCtrl::RefreshUIMsg>(SendType::DiamondChange, this);
    Send::Listen<&FactoryCtrl::RefreshUIMsg>(SendType::CEOUpgrade, this);
    Send::Listen<&FactoryCtrl::FactoryCoinChange>(SendType::FactoryCoinChange, this);
    Send::Listen<&FactoryCtrl::FloorUpgrade>(SendType::FloorUpgrade, this);
    Send::Listen<&FactoryCtrl::ProduceProgress>(SendType::ProduceProgress, this);
    Send::Listen<&FactoryCtrl::ProductMoveProgress>(SendType::ProductMoveProgress, this);
    Send::Listen<&FactoryCtrl::FloorAccChange>(SendType::FloorAccChange, this);
    Send::Listen<&FactoryCtrl::FloorEarn>(SendType::FloorEarn, this);
    Send::Listen<&FactoryCtrl::FactoryCoinCollect>(SendType::FactoryCoinCollect, this);
    Send::Listen<&FactoryCtrl::SpeedBoostOpen>(SendType::SpeedBoostOpen, this);
    Send::Listen<&FactoryCtrl::WorldChange>(SendType::WorldChange, this);
}

void FactoryCtrl::ClearMsg() {
    Send::Unlisten<&FactoryCtrl::RefreshUIMsg>(SendType::GoldChange, this);
    Send::Unlisten<&FactoryCtrl::RefreshUIMsg>(SendType::DiamondChange, this);
    Send::Unlisten<&FactoryCtrl::RefreshUIMsg>(SendType::CEOUpgrade, this);
    Send::Unlisten<&FactoryCtrl::FactoryCoinChange>(SendType::FactoryCoinChange, this);
    Send::Unlisten<&FactoryCtrl::FloorUpgrade>(SendType::FloorUpgrade, this);
    Send::Unlisten<&FactoryCtrl::ProduceProgress>(SendType::ProduceProgress, this);
    Send::Unlisten<&FactoryCtrl::ProductMoveProgress>(SendType::ProductMoveProgress, this);
    Send::Unlisten<&FactoryCtrl::FloorAccChange>(SendType::FloorAccChange, this);
    Send::Unlisten<&FactoryCtrl::FloorEarn>(SendType::FloorEarn, this);
    Send::Unlisten<&FactoryCtrl::FactoryCoinCollect>(SendType::FactoryCoinCollect, this);
    Send::Unlisten<&FactoryCtrl::SpeedBoostOpen>(SendType::SpeedBoostOpen, this);
    Send::Unlisten<&FactoryCtrl::WorldChange>(SendType::WorldChange, this);
}

void FactoryCtrl::OnDestroy() {
    // The bus may already be gone when the whole game is torn down.
    if (Send::HasInstance()) ClearMsg();
    SceneSingleton<FactoryCtrl>::OnDestroy();
}

void FactoryCtrl::RefreshUIMsg(const MsgArgs&) {
    if (FactoryView* view = CurView()) view->RefreshUI();
}

void FactoryCtrl::FactoryCoinChange(const MsgArgs& args) {
    // FindView instead of GetView: coins earned in a factory not yet visited must not build its
    // view.
    if (FactoryView* view = FindView(MsgArg<int>(args, 0))) view->RefreshCoin(false);
}

void FactoryCtrl::FloorUpgrade(const MsgArgs& args) {
    // Argument 0 is the factory ID and argument 2 the init flag, which reaches only floors that
    // are built by this refresh.
    if (FactoryView* view = FindView(MsgArg<int>(args, 0)))
        view->RefreshFloor(MsgArg<bool>(args, 2));
}

// Carries a floor ID and a progress but no factory, so the current one is assumed.
void FactoryCtrl::ProduceProgress(const MsgArgs& args) {
    if (FactoryView* view = CurView())
        view->ProduceProgress(MsgArg<int>(args, 0), MsgArg<float>(args, 1));
}

// Arguments are floor ID, product ID and progress.
void FactoryCtrl::ProductMoveProgress(const MsgArgs& args) {
    if (FactoryView* view = CurView())
        view->ProductMoveProgress(MsgArg<int>(args, 0), MsgArg<int>(args, 1),
                                  MsgArg<float>(args, 2));
}

void FactoryCtrl::FloorAccChange(const MsgArgs& args) {
    FactoryView* view = CurView();
    if (!view) return;
    view->RefreshIncome();
    // With a null info GetFloorView only looks the floor up, so a floor without a view is skipped,
    // not built.
    if (FloorView* floor = view->GetFloorView(MsgArg<int>(args, 0), nullptr, false))
        floor->Refresh();
}

void FactoryCtrl::FloorEarn(const MsgArgs& args) {
    FactoryView* view = CurView();
    if (!view) return;
    if (FloorView* floor = view->GetFloorView(MsgArg<int>(args, 0), nullptr, false))
        floor->ShowEarn(MsgArg<double>(args, 1));
}

void FactoryCtrl::FactoryCoinCollect(const MsgArgs&) {
    if (FactoryView* view = CurView()) view->CoinCollect();
}

// The boost changes the income of hidden buildings as well, so each view is refreshed.
void FactoryCtrl::SpeedBoostOpen(const MsgArgs&) {
    for (auto& [id, view] : viewDic) {
        view->RefreshIncome();
        view->RefreshFloor(false);
    }
}

void FactoryCtrl::WorldChange(const MsgArgs&) {
    inPortal = false;
    SetPortal("");
    EnableMainCamera(true);
    // All views are hidden before InitFactory, which would otherwise have its new building hidden
    // again. The next ID 0 also tells the packing robot to clean up completely.
    for (auto& [id, view] : viewDic) view->Hide(0, false);
    InitFactory();
}
