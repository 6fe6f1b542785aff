/*
 * Runs the panel that stands on a factory's locked floor. RefreshUI takes that floor from the
 * factory, places both parts and shows one of them: the price part, or the build-time part, which
 * Update then refreshes on an interval. Unlock and permit clicks go through Unlock, which checks
 * the price and may ask for a card, to Upgrade; the two skips act on the floor directly. Each
 * successful action ends in RefreshUI. The controls must be found before Bind runs, because it
 * passes over null buttons and still counts as done.
 */
#include "economy/factory/FactoryUI.h"

#include <cmath>
#include <vector>

#include "base/TimeSpan.h"
#include "base/Translations.h"
#include "config/JsonMgr.h"
#include "economy/card/FloorCardWindow.h"
#include "economy/factory/FactoryInfo.h"
#include "economy/floor/FloorInfo.h"
#include "engage/KelAdManager.h"
#include "engine/assets/Assets.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/AcNumMgr.h"
#include "refdata/RefFloor.h"
#include "ui/framework/MsgTipWindow.h"
#include "ui/scene/FactoryView.h"
#include "ui/settings/SoundMgr.h"

namespace {
// The parts lean back towards the scene camera like the floor panels.
constexpr float kPanelTilt = 52.0f;

// Zero and negative costs read as the translated "Free", so a floor whose GetUnlockCost is 0 shows
// no number.
std::string PriceText(double cost) {
    return cost <= 0 ? base::Tr("Free") : AcNumMgr::Instance().ACNum(cost, false, 3);
}
}  // namespace

void FactoryUI::Install() {
    IFactoryUI::Attach() = [](engine::Node& n) -> IFactoryUI* { return n.GetOrAddComponent<FactoryUI>(); };
}

std::string FactoryUI::TimeText(float remainingSeconds) {
    // To the millisecond first: the float progress leaves 1799 s as 1798.99998 s, which
    // must still read 0:29:59.
    const double ms = std::round(static_cast<double>(remainingSeconds) * 1000.0);
    // 1798.99998 s is 1798999.98 ms, which rounds to 1799000 and comes back as 1799 s.
    return base::TimeSpan::FromSeconds(ms / 1000.0).HoursMinutesSecondsText();
}

void FactoryUI::Awake() { FindCtrls(); }

void FactoryUI::FindCtrls() {
    // The search is made once, whether or not it succeeds. A control it misses stays null for
    // good, which is why each use below tests its pointer.
    if (found_) return;
    found_ = true;
    engine::Node* root = node();
    if (!root->Find("Lock") && !root->Find("TimeLock")) {
        // The layout holds both parts under one root; they become this node's children.
        if (const engine::Template* tpl = engine::Assets::LoadTemplate(kPanelTemplate)) {
            engine::Node* made = engine::Instantiate(*tpl, root);
            std::vector<engine::Node*> parts;
            // The children are listed first, since moving them to another parent changes the list
            // being walked. Only then is the emptied layout root destroyed.
            for (const auto& c : made->children()) parts.push_back(c.get());
            for (engine::Node* part : parts) part->SetParent(root, false);
            engine::Node::Destroy(made);
        }
    }
    auto text = [root](const char* path) {
        engine::Node* n = root->Find(path);
        return n ? n->GetComponent<engine::Text>() : nullptr;
    };
    auto button = [root](const char* path) {
        engine::Node* n = root->Find(path);
        return n ? n->GetComponent<engine::Button>() : nullptr;
    };
    Lock = root->Find("Lock");
    txtCost = text("Lock/btnUpgrade/Text");
    btnUnlock = button("Lock/btnUpgrade");
    TimeLock = root->Find("TimeLock");
    BuildingPermit = root->Find("TimeLock/BuildingPermit");
    txtBuildingCost = text("TimeLock/BuildingPermit/btnUpgrade/Text");
    btnBuilding = button("TimeLock/BuildingPermit/btnUpgrade");
    BuildingPermitPending = root->Find("TimeLock/BuildingPermitPending");
    txtTime = text("TimeLock/BuildingPermitPending/TextTime");
    txtSkipCost = text("TimeLock/BuildingPermitPending/btnDiamond/Text");
    btnAD = button("TimeLock/BuildingPermitPending/btnSkip");
    imgAD = root->Find("TimeLock/BuildingPermitPending/btnSkip/Image");
    btnSkip = button("TimeLock/BuildingPermitPending/btnDiamond");
    for (engine::Node* part : {Lock, TimeLock}) {
        if (!part) continue;
        part->SetLocalEulerAngles({kPanelTilt, 0, 0});
        part->SetLayer(engine::Layers::Default);
    }
}

void FactoryUI::Bind(bool on) {
    // A repeated call with the same state does nothing, so a listener can't be added twice or
    // removed without having been added.
    if (on == bound_) return;
    bound_ = on;
    if (on) {
        if (btnUnlock) btnUnlock->onClick.AddListener(this, &FactoryUI::OnUnlockClick);
        if (btnBuilding) btnBuilding->onClick.AddListener(this, &FactoryUI::OnBuildingClick);
        if (btnAD) btnAD->onClick.AddListener(this, &FactoryUI::OnADClick);
        if (btnSkip) btnSkip->onClick.AddListener(this, &FactoryUI::OnSkipClick);
        Send::Listen<&FactoryUI::OnLangChange>(SendType::LangChange, this);
    } else {
        if (btnUnlock) btnUnlock->onClick.RemoveListener(this, &FactoryUI::OnUnlockClick);
        if (btnBuilding) btnBuilding->onClick.RemoveListener(this, &FactoryUI::OnBuildingClick);
        if (btnAD) btnAD->onClick.RemoveListener(this, &FactoryUI::OnADClick);
        if (btnSkip) btnSkip->onClick.RemoveListener(this, &FactoryUI::OnSkipClick);
        // The message bus can be gone before this component while the scene is torn down, so it is
        // asked for only while it exists.
        if (Send::HasInstance()) Send::Unlisten<&FactoryUI::OnLangChange>(SendType::LangChange, this);
    }
}

void FactoryUI::OnLangChange(const MsgArgs&) {
    // Prices are translated at the moment they are set, so a new language needs the texts set
    // again.
    RefreshUI();
}


void FactoryUI::OnEnable() {
    Bind(true);
    // Before InitView has given a factory this returns at once; InitView then makes the first real
    // refresh.
    RefreshUI();
}

void FactoryUI::OnDisable() { Bind(false); }

void FactoryUI::InitView(FactoryView* view) {
    // A null view clears the factory but keeps the last floor height. RefreshUI then leaves the
    // panel as it stands.
    InitView(view, view ? view->factoryInfo : nullptr, view ? view->floorHeight : floorHeight);
}

void FactoryUI::InitView(FactoryView* view, FactoryInfo* info, float height) {
    factoryView = view;
    factoryInfo = info;
    floorHeight = height;
    // The offset is taken from the node's present position, so it may be applied just once; a
    // second InitView would otherwise lower the panel by another floor. The height given in the
    // first call decides it.
    if (!placed_) {
        placed_ = true;
        engine::Node* n = node();
        n->SetLocalScale(glm::vec3(1.0f / kPanelUnitsPerWorld));
        const glm::vec3 p = n->localPosition();
        n->SetLocalPosition({p.x, p.y, p.z - floorHeight});
    }
    RefreshUI();
}

void FactoryUI::RefreshUI() {
    if (!factoryInfo) return;
    lockFloor = factoryInfo->GetLastFloor(false);
    // Nothing is left to unlock, so both parts are hidden.
    if (!lockFloor) {
        if (Lock) Lock->SetActive(false);
        if (TimeLock) TimeLock->SetActive(false);
        return;
    }
    const int p = lockFloor->Position();
    // With a floor height of 9 and p = 3 this is 9 * 40 * 3 = 1080 panel units, or 27 world units;
    // less the 9 taken off in InitView, the part stands 18 up, two floors above the first. At p =
    // 6 it is 2160 + 200 = 2360.
    const float z = floorHeight * kPanelUnitsPerWorld * static_cast<float>(p) + (p >= 6 ? 200.0f : 0.0f);
    const glm::vec3 at(0.0f, 75.0f, z);
    if (Lock) Lock->SetLocalPosition(at);
    if (TimeLock) TimeLock->SetLocalPosition(at);
    // Progress is 0 while no timer runs, so a floor still waiting for its permit comes here too.
    // Once the progress reaches 1 the price part takes over.
    if (lockFloor->unlockTime > 0 && lockFloor->GetUnlockTimeProgress() < 1.0f) {
        RefreshUnlock();
        if (Lock) Lock->SetActive(false);
        if (TimeLock) TimeLock->SetActive(true);
    } else {
        if (Lock) Lock->SetActive(true);
        if (TimeLock) TimeLock->SetActive(false);
        if (txtCost) txtCost->text = PriceText(lockFloor->GetUnlockCost());
    }
}

void FactoryUI::Update() {
    // Interval time is counted only while the build-time part is shown. The refresh changes what
    // is inside that part; the change-over to the price part is left to RefreshUI.
    if (!TimeLock || !TimeLock->activeSelf()) return;
    curTime += engine::Time::deltaTime();
    if (curTime < refreshTime) return;
    curTime = 0;
    RefreshUnlock();
}

void FactoryUI::RefreshUnlock() {
    if (!factoryInfo) return;
    FloorInfo* floor = factoryInfo->GetLastFloor(false);
    if (!floor) return;
    const bool running = floor->StartUnlockTime() > 0;
    if (BuildingPermit) BuildingPermit->SetActive(!running);
    if (BuildingPermitPending) BuildingPermitPending->SetActive(running);
    if (!running) {
        if (txtBuildingCost) txtBuildingCost->text = PriceText(floor->GetUnlockCost());
        return;
    }
    // unlockTime is in minutes: 30 minutes at progress 0.25 leave 0.75 * 30 * 60 = 1350 s, shown
    // as 0:22:30.
    const float left = (1.0f - floor->GetUnlockTimeProgress()) * floor->unlockTime * 60.0f;
    if (txtTime) txtTime->text = TimeText(left);
    if (txtSkipCost) txtSkipCost->text = AcNumMgr::Instance().ACNum(floor->GetSkipCost(), false, 3);
    // Under the larger ad removal the skip is free: the button loses its ad icon.
    if (imgAD) imgAD->SetActive(!Kel::KelAdManager::Instance().IsRemoveRewardAD(ADType::SkipBuildTime));
}

void FactoryUI::OnUnlockClick() { Unlock(false); }

void FactoryUI::OnBuildingClick() {
    // The table's build time is tested here, before manager bonuses. A reset floor skips the timer
    // in FloorInfo::Upgrade and opens at once, so it goes the way of a plain unlock, card choice
    // included.
    if (lockFloor && lockFloor->refFloor && lockFloor->refFloor->UnlockTime > 0)
        Unlock(!lockFloor->FloorReset());
    else
        Unlock(false);
}

void FactoryUI::Unlock(bool building) {
    if (!factoryInfo || !lockFloor) return;
    if (!lockFloor->CanUnlock()) {
        MsgTipWindow::ShowTip("Not enough cash");
        return;
    }
    // Paying for a permit starts the timer and opens no floor yet, so no card is offered at that
    // point.
    if (building || !JsonMgr::Instance().GetJsonInfo().floor_card_enable) {
        Upgrade(false);
        return;
    }
    FloorInfo* floor = lockFloor;
    // The floor is captured because a refresh may change lockFloor while the card window is open.
    // Putting it back makes Upgrade act on the floor the card was chosen for.
    FloorCardWindow::OpenWindow(floor->FloorID(), [this, floor](bool hasWatchAD) {
        lockFloor = floor;
        Upgrade(hasWatchAD);
    });
}

void FactoryUI::Upgrade(bool adSelectCard) {
    if (!lockFloor) return;
    SoundMgr::Instance().PlaySound("cost");
    // FloorInfo::Upgrade charges the price without comparing it with the gold held, so Unlock must
    // have tested CanUnlock first.
    lockFloor->Upgrade(false, false, adSelectCard);
    RefreshUI();
}

void FactoryUI::OnADClick() {
    if (!lockFloor) return;
    // The timer is left alone until the ad manager calls SuccessAD. That may be much later, hence
    // the second null test there.
    Kel::KelAdManager::Instance().ShowReward(ADType::SkipBuildTime, [this] { SuccessAD(); }, nullptr);
}

void FactoryUI::SuccessAD() {
    if (!lockFloor) return;
    SoundMgr::Instance().PlaySound("up");
    lockFloor->SkipUnlockTime(true);
    RefreshUI();
}

void FactoryUI::OnSkipClick() {
    if (!lockFloor) return;
    // SkipUnlockTime(false) takes the diamonds without a test of its own, so the balance is
    // checked here first.
    if (!lockFloor->CanSkipUnlockTime()) {
        MsgTipWindow::ShowTip("Not enough diamonds");
        return;
    }
    SoundMgr::Instance().PlaySound("up");
    lockFloor->SkipUnlockTime(false);
    RefreshUI();
}
