/*
 * Runs the card choice for one floor in two stages that share the slot's card list. OpenWindow
 * deals the cards and opens the window; a click in the first stage turns a random card and moves
 * on to the claim stage. There the player can switch between turned cards, claim the selected one,
 * or watch an ad to go back and turn another. Handlers change curStep, selectCard and the views'
 * card pointers, and Refresh redraws everything from them.
 */
#include "economy/card/FloorCardWindow.h"

#include "base/NetFormat.h"
#include "economy/card/FloorCardData.h"
#include "economy/card/FloorCardInfo.h"
#include "economy/card/FloorCardMgr.h"
#include "engage/KelAdManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModelView.h"
#include "frame/ObjectPool.h"
#include "refdata/RefFloor.h"
#include "ui/settings/SoundMgr.h"

namespace {
// A product shown in a window is only looked at: no body, no volume.
void MakeDisplayOnly(engine::Node& model) {
    std::vector<engine::Collider*> colliders;
    model.GetComponentsInChildren(colliders, true);
    for (engine::Collider* c : colliders) c->SetEnabled(false);
    if (auto* body = model.GetComponent<engine::Rigidbody>()) body->SetEnabled(false);
}
}  // namespace

void FloorCardWindow::OpenWindow(int floorID, std::function<void(bool)> action) {
    FloorCardInfo* slot = FloorCardMgr::Instance().GetInfo(floorID);
    // A floor without a slot, or a missing window, still answers the caller with false, so it is
    // not left waiting.
    FloorCardWindow* w = slot ? Instance() : nullptr;
    if (!w) {
        if (action) action(false);
        return;
    }
    // Callback, slot and cards are set before the window opens, because OnPreOpen refreshes the
    // view from them.
    w->action = std::move(action);
    w->info = slot;
    slot->CheckCanUseCardID();
    WindowMgr::Instance().OpenWindow<FloorCardWindow>();
}

std::string FloorCardWindow::ModelName(const FloorCardData& card) {
    // A card with ID 0 has no row and falls back to a fixed model name. A row with type 3 and
    // product 12 would give "Candy3_12".
    const RefFloor* row = RefFloor::cacheMap.Find(card.cardID);
    if (!row) return "Candy1_1";
    return "Candy" + std::to_string(row->ProductTypeID) + "_" + std::to_string(row->ProductID);
}

FloorCardWindow::CardView FloorCardWindow::MakeView(engine::Node* root) {
    CardView v;
    v.root = root;
    v.btn = root->GetComponent<engine::Button>();
    v.back = root->Find("back");
    v.front = root->Find("front");
    if (engine::Node* n = root->Find("front/txtBonus/Text")) v.txtBonus = n->GetComponent<engine::Text>();
    if (engine::Node* n = root->Find("front/candy")) {
        auto* mv = n->GetComponent<engine::UIModelView>();
        // Products are attached below the model view's own model node when there is one, otherwise
        // directly below the candy node.
        v.candy = mv && mv->model ? mv->model : n;
    }
    v.select = root->Find("select");
    return v;
}

void FloorCardWindow::InitCtrl() {
    stage01 = CtrlNode("Root/cardStage01");
    stage02 = CtrlNode("Root/cardStage02");
    if (engine::Node* cards = CtrlNode("Root/cardStage01/cards"))
        for (const auto& c : cards->children()) stage1Views.push_back(MakeView(c.get()));
    if (engine::Node* card = CtrlNode("Root/cardStage02/card")) stage2Card = MakeView(card);
    if (engine::Node* cards = CtrlNode("Root/cardStage02/cards"))
        for (const auto& c : cards->children()) stage2Views.push_back(MakeView(c.get()));
    btnClaim = Ctrl<engine::Button>("Root/cardStage02/BtnLayout/btnClaim");
    btnAds = Ctrl<engine::Button>("Root/cardStage02/BtnLayout/btnAds");
}

void FloorCardWindow::Bind(bool on) {
    // The card buttons call back with their index: lambdas, removed all at once.
    for (size_t i = 0; i < stage1Views.size(); ++i) {
        engine::Button* b = stage1Views[i].btn;
        if (!b) continue;
        // Old listeners go first, so binding twice does not make one click count twice.
        b->onClick.RemoveAllListeners();
        if (on) b->onClick.AddListener([this, i] { OnStage1Click(i); });
    }
    // The listeners keep pointers to these views, so stage2Views must not grow or shrink while
    // they are bound.
    std::vector<CardView*> second{&stage2Card};
    for (CardView& v : stage2Views) second.push_back(&v);
    for (CardView* v : second) {
        if (!v->btn) continue;
        v->btn->onClick.RemoveAllListeners();
        if (on) v->btn->onClick.AddListener([this, v] { OnStage2Click(v); });
    }
    if (btnClaim) {
        if (on)
            btnClaim->onClick.AddListener(this, &FloorCardWindow::OnClaimClick);
        else
            btnClaim->onClick.RemoveListener(this, &FloorCardWindow::OnClaimClick);
    }
    if (btnAds) {
        if (on)
            btnAds->onClick.AddListener(this, &FloorCardWindow::OnAdsClick);
        else
            btnAds->onClick.RemoveListener(this, &FloorCardWindow::OnAdsClick);
    }
}

void FloorCardWindow::InitMsg() { Bind(true); }
void FloorCardWindow::ClearMsg() { Bind(false); }

void FloorCardWindow::OnPreOpen() {
    hasWatchAD = false;
    curStep = CardStepType::Random;
    selectCard = nullptr;
    // The views may still point at cards from the previous opening, which the new deal has
    // replaced. They are emptied before Refresh reads them.
    for (CardView& v : stage1Views) v.card = nullptr;
    stage2Card.card = nullptr;
    for (CardView& v : stage2Views) v.card = nullptr;
    Refresh();
}

void FloorCardWindow::ShowModel(CardView& view, const std::string& name) {
    // Models stay with their view once fetched, and showing a card only switches between them. An
    // empty name hides them all.
    for (auto& [key, model] : view.models) model->SetActive(key == name);
    if (name.empty() || view.models.count(name) || !view.candy) return;
    // Reached only the first time this view shows the product. The model's transform is then
    // reset, since it may not arrive with a neutral one.
    engine::Node* model = ObjectPool::Instance().GetGO("Product", name, view.candy, false);
    model->SetLocalPosition(glm::vec3(0.0f));
    model->SetLocalRotation(glm::quat(1, 0, 0, 0));
    model->SetLocalScale(glm::vec3(1.0f));
    model->SetLayerRecursive(engine::Layers::UI);
    MakeDisplayOnly(*model);
    view.models.emplace(name, model);
}

void FloorCardWindow::ShowView(CardView& view, FloorCardData* card, bool withBonus) {
    view.card = card;
    const bool turned = card && card->open;
    if (view.back) view.back->SetActive(!turned);
    if (view.front) view.front->SetActive(turned);
    // A face-down card passes an empty name, so no product shows before the card is turned.
    ShowModel(view, turned ? ModelName(*card) : std::string());
    if (view.txtBonus) {
        const bool bonus = withBonus && card && card->profit > 0;
        view.txtBonus->node()->parent()->SetActive(bonus);  // the ribbon under the label
        // A profit of 0.2 reads "+20%"; the floor's own product has 0 and shows no ribbon.
        if (bonus) view.txtBonus->text = "+" + base::FormatNumber(static_cast<double>(card->profit), "0%");
    }
    if (view.select) view.select->SetActive(card && card == selectCard);
}

void FloorCardWindow::Refresh() {
    const bool claim = curStep == CardStepType::Claim;
    if (stage01) stage01->SetActive(!claim);
    if (stage02) stage02->SetActive(claim);
    // In the first stage the bonus stays hidden, even on turned cards.
    for (CardView& v : stage1Views) ShowView(v, v.card, false);
    ShowView(stage2Card, stage2Card.card, true);
    for (CardView& v : stage2Views) ShowView(v, v.card, true);
    // The large card is the selected one itself, so ShowView would have switched its marker on.
    if (stage2Card.select) stage2Card.select->SetActive(false);
    // Another ad is offered only while a face-down card is left to turn.
    if (btnAds) btnAds->node()->SetActive(info && info->CanPickAgain());
    // The ad icon is hidden when reward ads have been removed for this placement; the button
    // itself stays.
    if (btnAds)
        if (engine::Node* icon = btnAds->node()->Find("icon"))
            icon->SetActive(!Kel::KelAdManager::Instance().IsRemoveRewardAD(ADType::FloorCard));
}

void FloorCardWindow::OnStage1Click(size_t index) {
    if (!info || index >= stage1Views.size()) return;
    SoundMgr::Instance().PlaySound("click");
    CardView& view = stage1Views[index];
    // After an ad the first stage comes back with the earlier cards still face up. Clicking one of
    // those selects it without using up the new turn.
    if (view.card && view.card->open) {
        SelectCard(view.card);
        return;
    }
    // The clicked place does not decide the card: one is drawn from those still face down and then
    // assigned to this view.
    FloorCardData* card = info->RandomCard();
    if (!card) {
        Refresh();
        return;
    }
    // The stage changes before SelectCard, whose Refresh decides from it which stage to show.
    curStep = CardStepType::Claim;
    view.card = card;
    SelectCard(card);
}

void FloorCardWindow::SelectCard(FloorCardData* card) {
    selectCard = card;
    stage2Card.card = card;
    size_t k = 0;
    if (info)
        for (FloorCardData& c : info->cardList) {
            // Cards are compared by address, as two may carry the same product. With the second of
            // four selected, the small views get the first, third and fourth in that order.
            if (&c == card) continue;
            if (k < stage2Views.size()) stage2Views[k++].card = &c;
        }
    // Views left over are emptied so that they do not keep a card from an earlier selection.
    for (; k < stage2Views.size(); ++k) stage2Views[k].card = nullptr;
    Refresh();
}

void FloorCardWindow::OnStage2Click(CardView* view) {
    // Face-down cards do not react here; turning one takes a return to the first stage.
    if (!view || !view->card || !view->card->open) return;
    SoundMgr::Instance().PlaySound("click");
    SelectCard(view->card);
}

void FloorCardWindow::OnClaimClick() {
    SoundMgr::Instance().PlaySound("click");
    if (!info || !selectCard) return;
    // The choice is stored before the callback runs, so the callback already finds the new product
    // and bonus in the slot.
    info->Use(*selectCard);
    // The callback is moved out and the member cleared before the call, so a second click on claim
    // cannot run it again.
    auto done = std::move(action);
    action = nullptr;
    if (done) done(hasWatchAD);
    WindowMgr::Instance().CloseWindow<FloorCardWindow>();
}

void FloorCardWindow::OnAdsClick() {
    SoundMgr::Instance().PlaySound("click");
    Kel::KelAdManager::Instance().ShowReward(ADType::FloorCard, [this] { SuccessAD(); }, nullptr);
}

void FloorCardWindow::SuccessAD() {
    // Stays set until the next opening and is passed to the callback on claim, even if the player
    // then picks a card turned before the ad.
    hasWatchAD = true;
    // Only the stage goes back. The cards remain turned and assigned to their places, so the next
    // turn draws from the rest.
    curStep = CardStepType::Random;
    Refresh();
}
