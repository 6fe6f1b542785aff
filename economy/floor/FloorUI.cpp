/*
 * Runs the panel on a factory floor: it finds the controls, fills them from the floor and turns
 * taps into floor operations. InitCtrl binds a floor and must run before the refreshes have
 * anything to show. After that RefreshData writes texts, stars, bar and button visibility, while
 * RefreshUI only recolours the upgrade button. curLv and isMax remember what the texts last
 * showed, so code that needs a text rewritten resets them first. Controls absent from the layout
 * stay null, and their uses are guarded.
 */
#include "economy/floor/FloorUI.h"

#include <string>

#include "base/StringFormat.h"
#include "base/Translations.h"
#include "economy/factory/FactoryInfo.h"
#include "economy/factory/FactoryMgr.h"
#include "economy/floor/FloorInfo.h"
#include "economy/floor/ResetFloorWindow.h"
#include "engine/assets/Assets.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/AcNumMgr.h"
#include "frame/ToolMgr.h"
#include "ui/scene/FloorView.h"
#include "ui/scene/RayButtonProxy.h"
#include "ui/settings/SettingsMgr.h"
#include "ui/settings/SoundMgr.h"

namespace {
// The panel leans back towards the scene camera, which looks down on the tower.
constexpr float kPanelTilt = 52.0f;
// Where the panel stands over its anchor at the slab's front-left corner.
constexpr glm::vec3 kPanelOffset{0.2f, 1.4f, 0.0f};
// The tap area over the floor's cutting machine (floor-local).
constexpr glm::vec3 kTapCenter{-0.6f, 2.0f, 0.9f};
constexpr glm::vec3 kTapSize{7.0f, 3.2f, 4.0f};

std::string Money(double v) { return AcNumMgr::Instance().ACNum(v, false, 3); }
}  // namespace

void FloorUI::Install() {
    // Going through GetOrAddComponent means that attaching twice to one node yields the same
    // panel, not a second one.
    IFloorUI::Attach() = [](engine::Node& n) -> IFloorUI* { return n.GetOrAddComponent<FloorUI>(); };
}

// The +1 on both sides gives the first level of a step a visible sliver. With pre 10 and next 25,
// level 10 fills 1/16 and level 24 fills 15/16. Equal bounds mean there is no further step, so the
// bar is full.
float FloorUI::FillAmountFor(int lv) {
    int pre = 0, next = 0;
    FactoryMgr::GetStepLv(lv, pre, next);
    if (next == pre) return 1.0f;
    return static_cast<float>(lv - pre + 1) / static_cast<float>(next - pre + 1);
}

// A null view gives a null floor; the controls are still looked up, but both refreshes then return
// early.
void FloorUI::InitCtrl(FloorView* view) { InitCtrl(view, view ? view->floorInfo : nullptr); }

void FloorUI::InitCtrl(FloorView* view, FloorInfo* info) {
    floorView = view;
    floorInfo = info;
    // Lookup happens once per panel because FindCtrls also adds listeners, and a second run would
    // add them again. Rebinding to another floor reuses the controls.
    if (!hasInit) FindCtrls();
    BindTapArea();
    curLv = 0;
    isMax = false;
    RefreshData();
    RefreshUI();
}

void FloorUI::FindCtrls() {
    hasInit = true;
    engine::Node* root = node();
    if (!root->Find("Canvas")) {
        if (const engine::Template* tpl = engine::Assets::LoadTemplate(kPanelTemplate)) {
            engine::Node* canvas = engine::Instantiate(*tpl, root);
            // The lookups below all start at "Canvas", so the instance must carry exactly this
            // name.
            canvas->SetName("Canvas");
        }
    }
    if (engine::Node* canvas = root->Find("Canvas")) {
        canvas->SetLocalPosition(kPanelOffset);
        canvas->SetLocalEulerAngles({kPanelTilt, 0, 0});
        canvas->SetLayer(engine::Layers::Default);
    }
    auto find = [root](const char* path) { return root->Find(path); };
    auto text = [&](const char* path) {
        engine::Node* n = find(path);
        return n ? n->GetComponent<engine::Text>() : nullptr;
    };
    txtLv = text("Canvas/level");
    fillBG = find("Canvas/fillBg");
    if (engine::Node* n = find("Canvas/fillBg/fill")) imgFill = n->GetComponent<engine::UIImage>();
    txtCost = text("Canvas/btnUpgrade/Text");
    if (engine::Node* n = find("Canvas/btnUpgrade")) {
        btnUpgrade = n->GetComponent<engine::Button>();
        imgBtn = n->GetComponent<engine::UIImage>();
    }
    if (engine::Node* n = find("Canvas/btnReset")) btnReset = n->GetComponent<engine::Button>();
    if (engine::Node* n = find("Canvas/level/IconMedal")) imgMedal = n->GetComponent<engine::UIImage>();
    txtIncome = text("Canvas/TextEfficiency");
    starParent = find("Canvas/stars");
    // Collects the first child of each slot, the part RefreshData switches on and off. Slots
    // without a child are skipped and take no index.
    starList.clear();
    if (starParent)
        for (const auto& slot : starParent->children())
            if (slot->childCount() > 0) starList.push_back(slot->GetChild(0));
    if (engine::Node* n = find("Canvas/btnUpgrade/FX_getCoin2/getcash")) {
        // Coins burst from the button in the scene's own pass (the panel's node is on a
        // layer the scene camera draws).
        n->SetLayer(engine::Layers::Default);
        psCoin = n->GetOrAddComponent<engine::ParticleSystem>();
        psCoin->playOnEnable = false;
        psCoin->burstCount = 8;
        psCoin->lifetime = {0.5f, 0.7f};
        psCoin->startSpeed = {2.5f, 4.0f};
        psCoin->startSize = {0.45f, 0.6f};
        psCoin->spreadAngle = 40;
        psCoin->gravityModifier = 0.8f;
        if (const engine::Sprite* coin = engine::SpriteAtlas::GetOrCreate("UI").GetSprite("coin_02")) {
            psCoin->texture = coin->texture;
            // The sprite stores two corners, the particle system wants origin and size: u from
            // 0.25 to 0.5 becomes x 0.25, width 0.25.
            psCoin->uvRect = {coin->uvMin.x, coin->uvMin.y, coin->uvMax.x - coin->uvMin.x, coin->uvMax.y - coin->uvMin.y};
        }
    }
    if (btnUpgrade) btnUpgrade->onClick.AddListener(this, &FloorUI::OnUpgradeClick);
    if (btnReset) btnReset->onClick.AddListener(this, &FloorUI::OnResetClick);
    Send::Listen<&FloorUI::OnLangChange>(SendType::LangChange, this);
}

// The floor's machine is the tap-to-speed-up control: a ray button over it.
void FloorUI::BindTapArea() {
    engine::Node* base = node()->parent();
    if (!base) return;
    engine::Node* area = base->Find("TapArea");
    if (!area) {
        area = engine::Node::Create("TapArea", base);
        // Only a newly created area is positioned; one already in the scene keeps its place,
        // though its box is resized below.
        area->SetLocalPosition(kTapCenter);
    }
    auto* ray = area->GetOrAddComponent<RayButtonProxy>();
    if (auto* box = area->GetComponent<engine::BoxCollider>()) box->SetSize(kTapSize);
    // Assigned rather than added, so running this at every InitCtrl leaves a single action.
    ray->clickAction = [this] { OnAccClick(); };
}

void FloorUI::SetActive(engine::Node* n, bool on) const {
    // Skips null nodes and unchanged states, so frequent refreshes don't toggle nodes needlessly.
    if (n && n->activeSelf() != on) n->SetActive(on);
}

void FloorUI::OnEnable() {
    // The component can be enabled before InitCtrl has found any controls.
    if (hasInit) RefreshUI();
}

void FloorUI::OnDestroy() {
    if (btnUpgrade) btnUpgrade->onClick.RemoveListener(this, &FloorUI::OnUpgradeClick);
    if (btnReset) btnReset->onClick.RemoveListener(this, &FloorUI::OnResetClick);
    // Teardown may come after Send is gone, hence the test for an instance first.
    if (Send::HasInstance()) Send::Unlisten<&FloorUI::OnLangChange>(SendType::LangChange, this);
}

void FloorUI::OnLangChange(const MsgArgs&) {
    // No floor has level -1, so the level text is rewritten; clearing isMax does the same for the
    // "Max" label.
    curLv = -1;
    isMax = false;
    RefreshData();
}

void FloorUI::RefreshUI() {
    if (!floorInfo || !imgBtn) return;
    const bool can = floorInfo->Lv() < floorInfo->factoryInfo->maxFloorLv && floorInfo->CanUpgrade();
    imgBtn->color = ToolMgr::Instance().HexToColor(can ? kCanGreen : kCannotGreen);
}

void FloorUI::RefreshData() {
    if (!floorInfo) return;
    FloorInfo& f = *floorInfo;
    const int lv = f.Lv();
    const int maxLv = f.factoryInfo->maxFloorLv;
    const bool s = f.CanShowPrestige();
    if (txtIncome) txtIncome->text = base::Format(base::Tr("{0}/s"), Money(f.GetSecondIncome()));
    if (lv != curLv) {
        curLv = lv;
        if (txtLv) txtLv->text = base::Format(base::Tr("LV {0}"), lv);
    }
    if (lv < maxLv) {
        if (txtCost) txtCost->text = Money(f.GetUpgradeCost());
        // Re-arms the "Max" text, which is written only on the first refresh at the cap. A floor
        // that falls below the cap shows a price again.
        isMax = false;
    } else if (!isMax) {
        isMax = true;
        if (txtCost) txtCost->text = base::Tr("Max");

    }
    int pre = 0, next = 0;
    const int n = FactoryMgr::GetStepLv(lv, pre, next);
    // n steps reached light the first n stars: n = 2 turns on indices 0 and 1.
    for (size_t k = 0; k < starList.size(); ++k) SetActive(starList[k], n >= static_cast<int>(k) + 1);
    if (imgFill) imgFill->fillAmount = FillAmountFor(lv);

    // At the level cap, with prestige available and not exhausted, the reset button replaces
    // stars, bar and upgrade button. Once prestige is at its maximum, the upgrade button stays and
    // reads "Max".
    const bool prestigeMode = s && lv >= maxLv && !f.IsPrestigeMax();
    SetActive(starParent, !prestigeMode);
    SetActive(fillBG, !prestigeMode);
    if (btnUpgrade) SetActive(btnUpgrade->node(), !prestigeMode);
    if (btnReset) SetActive(btnReset->node(), prestigeMode);

    if (imgMedal) {
        SetActive(imgMedal->node(), f.PrestigeLv() > 0 && s);
        if (f.PrestigeLv() > 0)
            imgMedal->SetSprite(engine::SpriteAtlas::GetOrCreate("UI").GetSprite("ranking" + std::to_string(f.PrestigeLv())));
    }
}

void FloorUI::OnUpgradeClick() {
    if (!floorInfo) return;
    // The button stays clickable in its dark colour, and Upgrade itself never refuses, so price
    // and level cap are both tested here before anything is spent.
    if (!floorInfo->CanUpgrade() || floorInfo->Lv() >= floorInfo->factoryInfo->maxFloorLv) return;
    SoundMgr::Instance().PlaySound("cost");
    floorInfo->Upgrade(false, false, false);
    if (psCoin) psCoin->Play();
    RefreshUI();
    SettingsMgr::Instance().Vibrate(engine::HapticKind::Light);
}

void FloorUI::OnResetClick() {
    if (!floorInfo) return;
    SoundMgr::Instance().PlaySound("click");
    // The callback clears isMax so that the next RefreshData writes the cost label afresh.
    ResetFloorWindow::OpenWindow(floorInfo, [this] { isMax = false; });
}

void FloorUI::OnAccClick() {
    if (floorInfo) floorInfo->Acc();
}
