/*
 * Takes a window from creation to open and back to hidden, with hooks for subclasses, an optional
 * tween and a borrowed mask. Awake prepares the node once; after that hasOpen decides whether an
 * open or a close does anything. Opening resets the pose, fills the controls and subscribes before
 * the node is shown. Closing unsubscribes first and leaves the mask and the node to OnClose, which
 * with a tween comes only when that ends. Both directions go through PlayAnim, which kills the
 * running tweens first, so an open can cut a close short.
 */
#include "ui/framework/BaseWindow.h"

#include "engine/assets/Assets.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "refdata/LocalAssetMgr.h"
#include "ui/framework/MaskItemView.h"
#include "ui/framework/WindowMgr.h"

WindowInfo& BaseWindow::windowInfo() {
    if (!m_windowInfo) m_windowInfo = node()->GetOrAddComponent<WindowInfo>();
    return *m_windowInfo;
}

void BaseWindow::Awake() {
    AddClose();
    InitCtrl();
    canvasGroup = node()->GetOrAddComponent<engine::CanvasGroup>();
}

void BaseWindow::OnDestroy() {
    // The manager is told only if it still exists, since at shutdown it may go before the window
    // does.
    if (WindowMgr::HasInstance()) WindowMgr::Instance().Forget(this);
}

void BaseWindow::CloseWindow() {
    WindowMgr::Instance().CloseWindow(windowName_);
}

void BaseWindow::AddClose() {
    if (!windowInfo().closeOnEmpty || emptyClose) return;
    const engine::Template* tpl = LocalAssetMgr::Instance().Load_UIPrefab("WindowClose");
    if (!tpl) return;
    emptyClose = engine::Instantiate(*tpl, node());
    emptyClose->SetLayerRecursive(node()->layer());
    emptyClose->SetName("EmptyClose");
    emptyClose->SetParent(node(), false);
    // First among the siblings, it lies behind the window's own controls, so they get their taps
    // before the tap-outside area does.
    emptyClose->SetAsFirstSibling();
    if (auto* button = emptyClose->GetComponent<engine::Button>()) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(this, &BaseWindow::CloseWindow);
    }
}

void BaseWindow::DoOpen() {
    if (hasOpen) return;
    hasOpen = true;
    // A scale or alpha close leaves the window at 0, so the pose is restored here; PlayAnim then
    // overrides just what its kind animates.
    ResetWindow();
    OnPreOpen();
    InitMsg();
    node()->SetActive(true);
    PlayOpenAnim();
    AddMask();
}

void BaseWindow::DoClose(bool needPlay) {
    if (!hasOpen) return;
    hasOpen = false;
    // Messages stop before the close animation, so no handler runs on a window that is on its way
    // out.
    ClearMsg();
    OnPreClose();
    if (needPlay)
        PlayCloseAnim();
    else
        OnClose();
}

void BaseWindow::OnClose() {
    if (mask) {
        // Clearing the pointer matters as well: AddMask takes a non-null mask as one still held
        // and would place it again.
        mask->ClearData();
        mask = nullptr;
    }
    node()->SetActive(false);
}

void BaseWindow::ResetWindow() {
    node()->SetLocalPosition(windowInfo().openPos);
    node()->SetLocalScale(glm::vec3(1.0f));
    SetAlpha(1.0f);
}

float BaseWindow::Alpha() const {
    return canvasGroup ? canvasGroup->alpha : 1.0f;
}

void BaseWindow::SetAlpha(float a) {
    if (canvasGroup) canvasGroup->alpha = a;
}

void BaseWindow::KillTweens() {
    tweener.Kill();
    tweener = {};
    fader_.Kill();
    fader_ = {};
}

void BaseWindow::PlayOpenAnim() {
    PlayAnim(windowInfo().openAnimType, true);
}

void BaseWindow::PlayCloseAnim() {
    PlayAnim(windowInfo().closeAnimType, false);
}

// Opening plays a kind forwards from its start pose (below the screen, scale 0, clear);
// closing plays it back from where the window stands.
void BaseWindow::PlayAnim(OpenAnimType type, bool opening) {
    // A close tween left running would reach OnClose and hide the window that has just been opened
    // again.
    KillTweens();
    const WindowInfo& info = windowInfo();
    engine::Node* root = node();
    const float to = opening ? 1.0f : 0.0f;
    auto scale = [&] {
        if (opening) root->SetLocalScale(glm::vec3(0.0f));
        return engine::Tweens::Scale(root, to, info.animTime)
            .SetEase(opening ? engine::Ease::OutBack : engine::Ease::InBack);
    };
    auto fade = [&] {
        if (opening) SetAlpha(0.0f);
        return engine::Tweens::Fade([this] { return Alpha(); }, [this](float a) { SetAlpha(a); },
                                    to, info.animTime, root)
            .SetUpdate(true);
    };
    auto finish = [this, opening] { opening ? OnOpen() : OnClose(); };
    switch (type) {
        case OpenAnimType::None:
            // Without a tween the hook runs inside this call, so on opening OnOpen comes before
            // DoOpen has added the mask.
            finish();
            return;
        case OpenAnimType::Custom:
            finish();
            base::Log::Error("未实现");
            return;
        case OpenAnimType::Position:
            root->SetLocalPosition(opening ? info.defaultPos : info.openPos);
            tweener = engine::Tweens::LocalMove(root, opening ? info.openPos : info.defaultPos,
                                                info.animTime);
            break;
        case OpenAnimType::Scale:
            tweener = scale();
            break;
        case OpenAnimType::Alpha:
            tweener = fade();
            break;
        case OpenAnimType::ScaleAndAlpha:
            tweener = scale();
            // Runs for the same animTime as the scale, but only tweener carries the completion, so
            // finish is called once.
            fader_ = fade();
            break;
    }
    tweener.SetUpdate(true).OnComplete([this, finish] {
        finish();
        tweener = {};
    });
}

void BaseWindow::AddMask() {
    if (!windowInfo().mask) return;
    // A close cut short by this open still holds its mask: place that one again rather than
    // taking a second.
    if (mask) {
        mask->SetData(node());
        return;
    }
    mask = WindowMgr::Instance().GetMaskView(node());
}

engine::Node* BaseWindow::CtrlNode(std::string_view path) const {
    engine::Node* n = node()->Find(path);
    if (!n) MissingCtrl(path, false);
    return n;
}

void BaseWindow::MissingCtrl(std::string_view path, bool nodeFound) const {
    base::Log::Error("Window " + windowName_ + ": " +
                     (nodeFound ? "no such control at " : "no node ") + std::string(path));
}
