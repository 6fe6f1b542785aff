/*
 * Creates windows on demand, keeps them by class name and drives their opening and closing.
 * GetWindow is the way in: it builds a window from its template, moves it to its layer and caches
 * the result, which OpenWindow and CloseWindow then act on. allList holds what has been created
 * and openList what is open, and Forget removes a window from both. Escape handling does not use
 * openList but walks the layer holders, because their child order is the drawing order.
 */
#include "ui/framework/WindowMgr.h"

#include <algorithm>

#include "base/StringFormat.h"
#include "engine/assets/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LayoutMeta.h"
#include "engine/ui/Text.h"
#include "refdata/LocalAssetMgr.h"
#include "ui/framework/FrameworkArt.h"
#include "ui/framework/LoadingWindow.h"
#include "ui/framework/MsgTipWindow.h"
#include "ui/framework/UIRootTwoD.h"

WindowMgr::WindowMgr() {
    Send::Listen<&WindowMgr::OnLangChange>(SendType::LangChange, this);
}

WindowMgr::~WindowMgr() {
    if (Send::HasInstance()) Send::Unlisten<&WindowMgr::OnLangChange>(SendType::LangChange, this);
}

void WindowMgr::OnLangChange(const MsgArgs&) {
    engine::Text::ShowMessagesAgain();
    const std::vector<std::string> open = openList;  // a refresh may open or close windows
    // Each name is looked up afresh, because an earlier refresh may have closed or removed a
    // window that the copy still lists.
    for (const std::string& name : open)
        if (auto it = allList.find(name); it != allList.end() && it->second && it->second->hasOpen)
            it->second->RefreshTexts();
}

// "ui::SettingWindow" becomes "SettingWindow"; a name without "::" comes back unchanged.
std::string WindowMgr::PlainName(const std::string& qualified) {
    const size_t colon = qualified.rfind("::");
    return colon == std::string::npos ? qualified : qualified.substr(colon + 2);
}

// Runs while the layout is being built, before the window component is added. The layout's source,
// or else the node's name, identifies it in error messages.
void WindowMgr::AttachWindowInfo(engine::Node& n, const nlohmann::json& info) {
    const engine::LayoutMeta* meta = n.GetComponent<engine::LayoutMeta>();
    n.GetOrAddComponent<WindowInfo>()->Read(info, meta ? meta->source : n.name());
}

BaseWindow* WindowMgr::GetWindow(const std::string& name) {
    if (auto it = allList.find(name); it != allList.end()) return it->second;
    BaseWindow* result = InstantiateWin(name);
    if (result) WinSetParent(result);
    // A null result is stored too, so the lookup above returns it next time instead of building
    // again.
    allList[name] = result;
    return result;
}

BaseWindow* WindowMgr::InstantiateWin(const std::string& winName) {
    const engine::Template* tpl = LocalAssetMgr::Instance().Load_UI(winName);
    if (!tpl) {
        base::Log::Error(base::Format("无法获得窗口{0}资源！", winName));
        return nullptr;
    }
    // Built under the 2D root so that the window wakes up (InitCtrl) inside the canvas.
    engine::Node* go = engine::Instantiate(*tpl, UIRootTwoD::Ensure().node());
    go->SetName("Win_" + winName);
    // Inactive nodes are skipped by both PressEscape and the root's cover test.
    go->SetActive(false);
    BaseWindow* window = go->GetComponent<BaseWindow>();
    if (!window) {
        base::Log::Error("预制上没有挂对应的脚本:" + winName);
        engine::Node::Destroy(go);
        return nullptr;
    }
    // The record is filled in during instantiation, so damage can only be detected once the node
    // exists, and the node has to be destroyed again.
    if (window->windowInfo().damaged) {
        base::Log::Error("Window " + winName +
                         " is not made: its layout has a wrongly typed windowInfo field");
        engine::Node::Destroy(go);
        return nullptr;
    }
    // Windows added through Register already carry their name; this covers the others.
    if (window->windowName_.empty()) window->windowName_ = winName;
    return window;
}

void WindowMgr::WinSetParent(BaseWindow* window) {
    UIRootTwoD::Ensure().SortWindow(window->node(), window->windowInfo().windowType);
}

void WindowMgr::OpenWindow(const std::string& name) {
    BaseWindow* win = GetWindow(name);
    if (!win) {
        base::Log::Error("open window fail window is null " + name);
        // The player asked for something that did not appear: say why (the toast itself
        // cannot say it about itself).
        if (name != WindowName<MsgTipWindow>()) MsgTipWindow::ShowTip(kCannotOpenText);
        return;
    }
    // A repeated request is ignored and does not bring the window to the front.
    if (win->hasOpen) return;
    // The group is closed before the new name enters openList, otherwise the window would be among
    // those closed. With A open in group 2, opening B of group 2 closes A first and then lists B.
    // Group 0 means no exclusivity here.
    if (const int group = win->windowInfo().group; group != 0) CloseGroupWindow(group);
    openList.push_back(name);
    // The last sibling is drawn on top within its layer and is the first one PressEscape meets
    // there.
    win->node()->SetAsLastSibling();
    win->DoOpen();
}

void WindowMgr::CloseWindow(const std::string& winName) {
    BaseWindow* win = GetWindow(winName);
    if (!win) {
        base::Log::Error("open window fail window is null " + winName);
        return;
    }
    if (!win->hasOpen) return;
    // The name leaves the list before DoClose runs, so code reached from the closing already sees
    // IsOpen return false.
    if (auto it = std::find(openList.begin(), openList.end(), winName); it != openList.end())
        openList.erase(it);
    win->DoClose(true);
}

void WindowMgr::CloseGroupWindow(int group) {
    // A copy is walked because closing a window may change openList during the loop.
    const std::vector<std::string> open = openList;
    for (const std::string& name : open) {
        auto it = allList.find(name);
        if (it != allList.end() && it->second && it->second->windowInfo().group == group)
            it->second->CloseWindow();
    }
}

bool WindowMgr::IsOpen(std::string_view name) const {
    return std::find(openList.begin(), openList.end(), name) != openList.end();
}

// Searches from the front layer to the back and, within a layer, from the topmost child down. The
// first window that has a close control, a mask or the full screen ends the search, whether or not
// its control could be pressed.
bool WindowMgr::PressEscape() {
    UIRootTwoD* root = UIRootTwoD::Instance();
    if (!root) return false;
    for (WindowType type :
         {WindowType::System, WindowType::Tips, WindowType::Modal, WindowType::Normal}) {
        engine::Node* holder = root->LayerHolder(type);
        if (!holder) continue;
        // The test comes before the decrement, so three children are visited as 2, 1, 0 and an
        // empty holder is skipped without the unsigned index wrapping.
        for (size_t i = holder->childCount(); i-- > 0;) {
            engine::Node* child = holder->GetChild(i);
            if (!child->activeSelf()) continue;
            BaseWindow* win = child->GetComponent<BaseWindow>();
            if (!win || !win->hasOpen) continue;
            const WindowInfo& info = win->windowInfo();
            if (!info.escape.empty()) {
                engine::Node* n = win->node()->Find(info.escape);
                engine::Button* close = n ? n->GetComponent<engine::Button>() : nullptr;
                if (close && n->activeInHierarchy() && close->isActiveAndEnabled() &&
                    close->IsInteractable()) {
                    close->Press();
                    return true;
                }
            }
            // A window that holds the player (a close control, a mask, the whole screen)
            // keeps Escape from the windows behind it, as it keeps their taps.
            if (!info.escape.empty() || info.mask || info.fullScreen) return false;
        }
    }
    return false;
}

// Lends a pooled mask whose state is None and whose node still exists, or else builds one beside
// the window under the same parent. Returns nullptr when the mask template cannot be loaded, so
// callers must check.
MaskItemView* WindowMgr::GetMaskView(engine::Node* winTR) {
    MaskItemView* view = nullptr;
    for (const auto& m : maskItemViewList)
        if (m->State == UIMaskState::None && m->ItemGO) {
            view = m.get();
            break;
        }
    if (!view) {
        const engine::Template* tpl = LocalAssetMgr::Instance().Load_UIPrefab("WindowMask");
        if (!tpl) return nullptr;
        maskItemViewList.push_back(
            std::make_unique<MaskItemView>(engine::Instantiate(*tpl, winTR->parent())));
        view = maskItemViewList.back().get();
    }
    view->SetData(winTR);
    return view;
}

void WindowMgr::Forget(const BaseWindow* window) {
    for (auto it = allList.begin(); it != allList.end(); ++it)
        if (it->second == window) {
            // openList is cleaned first because the name belongs to the map entry erased next.
            // That erase also invalidates the iterator, hence the immediate return. A later
            // GetWindow builds the window anew.
            openList.erase(std::remove(openList.begin(), openList.end(), it->first),
                           openList.end());
            allList.erase(it);
            return;
        }
}

void WindowMgr::RegisterFrameworkWindows() {
    // The layout loaders live as long as the process's asset registry.
    static const bool installed = [] {
        engine::LayoutLoader::Install();
        return true;
    }();
    (void)installed;
    FrameworkArt::Register();
    Register<LoadingWindow>();
    Register<MsgTipWindow>();
}
