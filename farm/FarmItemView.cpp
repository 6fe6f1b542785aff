/*
 * Shows one FarmItemInfo as machines, a fill bar and two buttons, and keeps a loop of candy waves
 * going beside it. SetUI and SetInfo come before Refresh, which draws everything and starts the
 * first wave; m_Update then rereads the progress from time to time. ProductCandy sends a wave,
 * each arrival calls ReadyProduct, and the last arrival sends the next wave. The loop rests once
 * canCollect is true, until OnCollectClick pays the cycle and starts it again. canProduct is false
 * while a wave is on its way.
 */
#include "farm/FarmItemView.h"

#include <algorithm>
#include <string>

#include "base/Translations.h"
#include "economy/currency/CurrencyType.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/services/Haptics.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "farm/FarmItemInfo.h"
#include "farm/FarmUpgradeWindow.h"
#include "farm/FarmView.h"
#include "frame/AcNumMgr.h"
#include "frame/Send.h"
#include "refdata/RefFarm.h"
#include "ui/framework/MsgTipWindow.h"
#include "ui/framework/UIRootTwoD.h"
#include "ui/settings/SettingsMgr.h"
#include "ui/settings/SoundMgr.h"

namespace {
constexpr float kFillTime = 0.5f;
constexpr int kFlyCoins = 5;

std::string Money(double v) {
    return AcNumMgr::Instance().ACNum(v, false, 3);
}

// A missing root, child or component gives null, so a panel may lack parts; users of the result
// test it first.
template <typename C>
C* Get(engine::Node* root, const char* path) {
    engine::Node* n = root ? root->Find(path) : nullptr;
    return n ? n->GetComponent<C>() : nullptr;
}
}  // namespace

FarmItemView::FarmItemView(FarmView* _farmView, FarmType _type, engine::Node* node)
    : farmView(_farmView), type(_type), animalParent(node) {
    if (!animalParent) return;
    for (const auto& child : animalParent->children()) {
        if (child->name().find("machine") == std::string::npos) continue;
        engine::Node* machine = child.get();
        machine->SetActive(false);
        // The order of the children decides which machine appears at which level, as RefreshAnimal
        // pairs this list with showAnimalLvList by index. A machine without a ProductPoint still
        // appears but sends no candy.
        animalList.push_back(machine);
        if (engine::Node* point = machine->Find("ProductPoint")) {
            auto product = std::make_unique<FarmItemProduct>(this, point, animalParent);
            // The callback holds this view's address, as do the button listeners, so the view must
            // not be moved once built.
            product->onReady = [this] { ReadyProduct(); };
            productPointList.push_back(std::move(product));
        }
    }
    outPoint = animalParent->Find("outPoint");
    if (engine::Node* carton = animalParent->Find("carton (4)")) {
        animCarton = carton->GetComponent<engine::AnimatorController>();
        if (animCarton) animCarton->SetBool("IsClose", false);
    }
    // No info is set yet, so the level counts as 0 and the machines stay hidden until a later
    // refresh.
    RefreshAnimal();
}

void FarmItemView::SetUI(engine::Node* _ui) {
    ui = _ui;
    if (!ui) return;
    getMoneyUI = ui->Find("getMoneyUI");
    if (getMoneyUI) {
        imgFill = Get<engine::UIImage>(getMoneyUI, "Canvas/bg/fill");
        txtCash = Get<engine::Text>(getMoneyUI, "Canvas/bg/TextCash");
        psCash = Get<engine::ParticleSystem>(getMoneyUI, "Canvas/bg/FX_getCoin2/getcash");
        btnCollect = Get<engine::Button>(getMoneyUI, "Canvas/bg");
        animMoney = getMoneyUI->GetComponent<engine::AnimatorController>();
        if (animMoney) animMoney->SetEnabled(false);
    }
    unlockUI = ui->Find("unlockUI_factoryArea");
    if (unlockUI) {
        btnUpgrade = Get<engine::Button>(unlockUI, "Canvas/btnUpgrade");
        txtCost = Get<engine::Text>(unlockUI, "Canvas/btnUpgrade/Text");
        imgIconBuild = unlockUI->Find("Canvas/btnUpgrade/iconBg/iconBuild");
        imgIconUpgrade = unlockUI->Find("Canvas/btnUpgrade/iconBg/iconUpgrade");
    }
    if (btnCollect) btnCollect->onClick.AddListener(this, &FarmItemView::OnCollectClick);
    if (btnUpgrade) btnUpgrade->onClick.AddListener(this, &FarmItemView::OnUpgradeClick);
}

void FarmItemView::SetShown(engine::Node* n, bool shown) const {
    if (n && n->activeSelf() != shown) n->SetActive(shown);
}

// Level 5 reaches the entries 1, 3 and 5 and gives 3.
int FarmItemView::ShownAnimalCount(int lv) const {
    int count = 0;
    for (int need : showAnimalLvList)
        if (lv >= need) ++count;
    return count;
}

void FarmItemView::Refresh() {
    if (!farmItemInfo) return;
    const int lv = farmItemInfo->Lv();
    if (txtCost)
        txtCost->text = lv < farmItemInfo->refFarm->MaxLv ? Money(farmItemInfo->GetCost()) : base::Tr("Max");
    if (txtCash) txtCash->text = Money(farmItemInfo->GetIncome());
    const bool owned = lv > 0;
    SetShown(getMoneyUI, owned);
    SetShown(imgIconUpgrade, owned);
    SetShown(imgIconBuild, !owned);
    RefreshAnimal();
    // This must precede ProductCandy, which reads the canCollect value set here; otherwise a wave
    // could start on a full cycle.
    RefreshProgress();
    if (owned) ProductCandy();
}

void FarmItemView::RefreshAnimal() {
    const int lv = farmItemInfo ? farmItemInfo->Lv() : 0;
    for (size_t i = 0; i < animalList.size(); ++i) {
        // A machine with no entry in the level list stays hidden at whatever level.
        const bool shown = i < showAnimalLvList.size() && lv >= showAnimalLvList[i];
        SetShown(animalList[i], shown);
    }
}

void FarmItemView::RefreshProgress() {
    // Refreshes from a click or an upgrade also restart the wait, so m_Update next acts a full
    // refreshTime later.
    curTime = 0.0f;
    collectProgress = farmItemInfo ? farmItemInfo->CheckProgress() : 0.0f;
    if (imgFill) {
        engine::UIImage* fill = imgFill;
        // The previous tween is stopped first, or two of them would write the same fillAmount.
        fillTween_.Kill();
        fillTween_ = engine::Tweens::FillAmount([fill] { return fill->fillAmount; },
                                                [fill](float v) {
                                                    fill->fillAmount = v;
                                                    fill->SetVerticesDirty();
                                                },
                                                collectProgress, kFillTime, fill->node());
    }
    // The real progress decides, not the bar, which may still be sliding towards it for up to 0.5
    // s.
    canCollect = collectProgress >= 1.0f;
    // Comparing first means the animator is touched only when the state flips, not at each
    // refresh.
    if (animMoney && animMoney->enabled() != canCollect) {
        animMoney->SetEnabled(canCollect);
        if (!canCollect) animMoney->Rebind();
    }
}

void FarmItemView::m_Update() {
    curTime += engine::Time::deltaTime();
    if (curTime >= refreshTime) RefreshProgress();
}

void FarmItemView::ProductCandy() {
    if (!canProduct || canCollect) return;
    canProduct = false;
    for (auto& product : productPointList) product->Product(outPoint);
}

void FarmItemView::ReadyProduct() {
    if (animCarton) animCarton->SetTrigger("Collect");
    // Each arriving candy comes through here, but only the one that finds no product still under
    // way goes on to open the next wave.
    for (const auto& product : productPointList)
        if (!product->isReady) return;
    // The flag is set even when the cycle is full and ProductCandy then declines; that lets the
    // call in OnCollectClick restart the loop.
    canProduct = true;
    ProductCandy();
}

void FarmItemView::ResetProduct() {
    // A recycled candy does not reach the carton, so ReadyProduct cannot be relied on to reopen
    // the flag after a wave is cut short.
    canProduct = true;
    for (auto& product : productPointList) product->Recycle();
}

void FarmItemView::OnCollectClick() {
    if (!farmItemInfo) return;
    // This is the progress of the last refresh, so it can trail the clock by up to refreshTime.
    if (collectProgress >= 1.0f) {
        SoundMgr::Instance().PlaySound("cost");
        farmItemInfo->Collect(1.0f);
        if (animMoney) {
            animMoney->SetEnabled(false);
            animMoney->Rebind();
        }
        if (psCash) psCash->Play();
        CollectEffect();
        // Collect has just moved the cycle's start, so this brings the progress back down and
        // clears canCollect, without which the ProductCandy call below would do nothing.
        RefreshProgress();
        SettingsMgr::Instance().Vibrate(engine::HapticKind::Light);
        ProductCandy();
    } else {
        MsgTipWindow::ShowTip("Please wait: the machines are still working hard");

    }
}

void FarmItemView::CollectEffect() {
    if (!btnCollect) return;
    // Without a layer or a camera the coins are still sent, starting from the zero point.
    glm::vec3 start(0.0f);
    UIRootTwoD* root = UIRootTwoD::Instance();
    engine::Node* holder = root ? root->LayerHolder(WindowType::System) : nullptr;
    const engine::Camera* cam = farmView ? farmView->m_camera : nullptr;
    if (holder && cam) {
        const glm::vec3 s = cam->WorldToScreenPoint(btnCollect->node()->position());
        // The floor of 1 keeps the divisions below from dividing by zero.
        const float w = static_cast<float>(std::max(1, engine::Input::screenWidth()));
        const float h = static_cast<float>(std::max(1, engine::Input::screenHeight()));
        glm::vec2 layer(w, h);
        if (auto* rt = holder->GetComponent<engine::RectTransform>()) {
            const engine::Rect r = rt->rect();
            layer = {r.width, r.height};
        }
        // Screen pixels become layer units measured from the centre: on a screen 1000 wide and a
        // layer 2000 wide, x = 750 gives (750 - 500) / 1000 * 2000 = 500.
        const glm::vec3 local((s.x - w / 2.0f) / w * layer.x, (s.y - h / 2.0f) / h * layer.y, 0.0f);
        start = holder->TransformPoint(local);
    }
    Send::SendMsg(SendType::ShowFlyCoin, CurrencyType::Cash, start, kFlyCoins);
}

void FarmItemView::OnUpgradeClick() {
    SoundMgr::Instance().PlaySound("click");
    // At the top level the click still sounds, but there is nothing left to buy and no window
    // opens.
    if (farmItemInfo && farmItemInfo->Lv() < farmItemInfo->refFarm->MaxLv)
        FarmUpgradeWindow::OpenAnimasWindow(this, farmItemInfo);
}
