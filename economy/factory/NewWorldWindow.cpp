/*
 * Shows which factories of the current world are finished and lets the player move on when all of
 * them are. InitCtrl finds the controls and hides the mark template. RefreshPoint then copies
 * marks as they are needed, sets their ticks and covers or uncovers the enter button; it runs
 * before opening, on the bus message and when texts are refreshed. The click handler reads that
 * cover instead of counting again, so it relies on the last RefreshPoint.
 */
#include "economy/factory/NewWorldWindow.h"

#include "base/StringFormat.h"
#include "base/Translations.h"
#include "economy/factory/FactoryInfo.h"
#include "economy/factory/FactoryMgr.h"
#include "economy/factory/WorldName.h"
#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "refdata/RefWorld.h"
#include "ui/scene/FactoryCtrl.h"
#include "ui/settings/SoundMgr.h"

void NewWorldWindow::InitCtrl() {
    txtDesc = Ctrl<engine::Text>("Root/TopBG/Text");
    btnEnter = Ctrl<engine::Button>("Root/TopBG/btnEnter");
    imgUnActive = CtrlNode("Root/TopBG/btnEnter/unactive");
    pointTemplate = CtrlNode("Root/TopBG/point/pointBg");
    if (pointTemplate) pointTemplate->SetActive(false);
}

void NewWorldWindow::InitMsg() {
    if (btnEnter) btnEnter->onClick.AddListener(this, &NewWorldWindow::OnEnterClick);
    Send::RegisterMsg(SendType::RefreshNewWorld, BroadcastCallBack::Of<&NewWorldWindow::RefreshNewWorld>(this));
}

void NewWorldWindow::ClearMsg() {
    if (btnEnter) btnEnter->onClick.RemoveListener(this, &NewWorldWindow::OnEnterClick);
    // The callback is built anew here, so it must name the same method and object as in InitMsg to
    // match the registered one.
    Send::UnregisterMsg(SendType::RefreshNewWorld, BroadcastCallBack::Of<&NewWorldWindow::RefreshNewWorld>(this));
}

void NewWorldWindow::RefreshNewWorld(const MsgArgs&) { RefreshPoint(); }

void NewWorldWindow::RefreshTexts() { RefreshPoint(); }


namespace {
// A copy of the mark template's look (an image with its "yes" tick), made in code: the
// layout's live nodes are never deep-copied.
engine::Node* CopyMark(const engine::Node& tpl, engine::Node* parent) {
    // Only the name, sizes, sprites, colours and the tick's anchors are carried over. Whatever
    // else the template gains in the layout has to be copied here as well.
    engine::Node* go = engine::RectTransform::CreateNode(tpl.name(), parent);
    go->rect()->SetSizeDelta(tpl.rect()->sizeDelta());
    auto* img = go->AddComponent<engine::UIImage>();
    if (const auto* from = tpl.GetComponent<engine::UIImage>()) {
        img->sprite = from->sprite;
        img->color = from->color;
        img->raycastTarget = false;
    }
    if (const engine::Node* tick = tpl.Find("yes")) {
        engine::Node* yes = engine::RectTransform::CreateNode("yes", go);
        yes->rect()->anchorMin = tick->rect()->anchorMin;
        yes->rect()->anchorMax = tick->rect()->anchorMax;
        yes->rect()->SetSizeDelta(tick->rect()->sizeDelta());
        auto* y = yes->AddComponent<engine::UIImage>();
        if (const auto* from = tick->GetComponent<engine::UIImage>()) {
            y->sprite = from->sprite;
            y->color = from->color;
        }
        y->raycastTarget = false;
    }
    return go;
}
}  // namespace

void NewWorldWindow::RefreshPoint() {
    const RefWorld* world = FactoryMgr::Instance().refWorld;
    if (!world || !pointTemplate) return;
    // Both ends belong to the world: factories 6 to 10 give 10 - 6 + 1 = 5 marks.
    const int n = world->EndFactory - world->StartFactory + 1;
    int finished = 0;
    for (int i = 0; i < n; ++i) {
        // Marks are kept between refreshes, and only the missing ones are made.
        if (static_cast<int>(pointList.size()) <= i) {
            NewWorldPoint p;
            p.go = CopyMark(*pointTemplate, pointTemplate->parent());
            p.imgYes = p.go->Find("yes");
            pointList.push_back(p);
        }
        // Taken after the push_back, which may move the list's elements.
        NewWorldPoint& p = pointList[static_cast<size_t>(i)];
        p.go->SetActive(true);
        const FactoryInfo* f = FactoryMgr::Instance().GetInfo(world->StartFactory + i);
        // A factory that isn't found counts as unfinished and so keeps the button covered.
        const bool done = f && f->IsFinished();
        if (p.imgYes) p.imgYes->SetActive(done);
        if (done) ++finished;
    }
    // Marks left over from a world with more factories are hidden for later use. The max keeps a
    // negative n from turning into a huge unsigned index.
    for (size_t i = static_cast<size_t>(std::max(n, 0)); i < pointList.size(); ++i) pointList[i].go->SetActive(false);
    if (txtDesc)
        txtDesc->text = base::Format(base::Tr("Complete all {0} factories\nto enter\n{1}!"), n,
                                     base::Tr(WorldName(world->Index + 1)));
    if (imgUnActive) imgUnActive->SetActive(finished < n);
}

void NewWorldWindow::OnEnterClick() {
    // The cover doesn't have to stop the click itself: while it is shown, the click is ignored
    // here.
    if (imgUnActive && imgUnActive->activeSelf()) return;
    SoundMgr::Instance().PlaySound("up");
    if (FactoryCtrl::HasInstance()) FactoryCtrl::Instance().inPortal = false;
    FactoryMgr::Instance().NextWorld();
    WindowMgr::Instance().CloseWindow<NewWorldWindow>();
}
