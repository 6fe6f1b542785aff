/*
 * Shows and words the notice for a store whose writes do not get through. Sync compares the
 * store's status with whether the window is open, then opens, closes or rewrites it. Refresh keeps
 * a copy of the status it has put into words, and Sync uses that copy to notice a changed cause.
 */
#include "ui/main/SaveNoticeWindow.h"

#include "base/StringFormat.h"
#include "base/Translations.h"
#include "engine/ui/Text.h"

namespace {
// Why the game cannot save, as the player can act on it.
const char* Reason(engine::StoreProblem problem) {
    // The sentences are returned as source texts and translated later in Sentences. None and
    // CannotOpen share the general sentence below the switch.
    switch (problem) {
        case engine::StoreProblem::DiskFull: return base::MsgId("The disk is full.");
        case engine::StoreProblem::ReadOnly: return base::MsgId("The save folder is read-only.");
        case engine::StoreProblem::NoPermission: return base::MsgId("The save folder may not be written.");
        case engine::StoreProblem::DiskError: return base::MsgId("The disk reports an error.");
        case engine::StoreProblem::None:
        case engine::StoreProblem::CannotOpen: break;
    }
    return base::MsgId("The save file cannot be opened.");
}

const char* Remedy(engine::StoreProblem problem) {
    switch (problem) {
        case engine::StoreProblem::DiskFull: return base::MsgId("Free some space: the game saves again by itself.");
        case engine::StoreProblem::ReadOnly:
        case engine::StoreProblem::NoPermission: return base::MsgId("Make it writable: the game saves again by itself.");
        default: return base::MsgId("The game keeps trying to save.");
    }
}

// Two sentences of the catalogue, one after the other as the language writes them.
std::string Sentences(const char* first, const char* second) {
    // TRANSLATORS: two sentences in a row; a space between them where the language has one.
    return base::Format(base::Tr("{0} {1}"), base::Tr(first), base::Tr(second));
}
}  // namespace

SaveNoticeWindow::Notice SaveNoticeWindow::NoticeFor(const engine::StoreStatus& status) {
    // This case wins over the plain one: the reason is still named, but the usual remedy gives way
    // to a restart, since waiting would not get this session saved.
    if (status.savedGameUnread)
        return {base::Tr("Your saved game could not be read"),
                Sentences(Reason(status.problem),
                          base::MsgId("This session is not saved over it: fix the folder, then start the game again."))};
    return {base::Tr("Progress is not being saved"), Sentences(Reason(status.problem), Remedy(status.problem))};
}

void SaveNoticeWindow::Sync() {
    if (!WindowMgr::HasInstance()) return;
    WindowMgr& mgr = WindowMgr::Instance();
    const engine::StoreStatus& status = engine::Prefs::Get().status();
    const bool open = mgr.IsOpen(WindowMgr::WindowName<SaveNoticeWindow>());
    // Saving with the window closed matches no branch, so the usual frame does nothing here.
    if (!status.saving && !open) {
        mgr.OpenWindow<SaveNoticeWindow>();
    } else if (status.saving && open) {
        mgr.CloseWindow<SaveNoticeWindow>();
    } else if (open) {
        SaveNoticeWindow* w = Instance();
        // Only the two fields that NoticeFor reads are compared, so the texts are not rebuilt each
        // frame while the trouble stays the same.
        if (w && (w->shown_.problem != status.problem || w->shown_.savedGameUnread != status.savedGameUnread))
            w->Refresh();
    }
}

void SaveNoticeWindow::InitCtrl() {
    txtTitle = Ctrl<engine::Text>("Root/BG/txtTitle");
    txtDesc = Ctrl<engine::Text>("Root/BG/txtDesc");
}

void SaveNoticeWindow::OnPreOpen() { Refresh(); }

void SaveNoticeWindow::Refresh() {
    // Copied first, so the text and Sync's next comparison rest on the same status.
    shown_ = engine::Prefs::Get().status();
    const Notice notice = NoticeFor(shown_);
    if (txtTitle) txtTitle->text = notice.title;
    if (txtDesc) txtDesc->text = notice.text;
}
