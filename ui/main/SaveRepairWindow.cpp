/*
 * Reports a repaired saved game in a window with an OK button. Sync waits for the main state,
 * takes the repair from the store, hands it to the window and opens it. OnPreOpen then builds both
 * texts from that stored copy, so a change of language can build them again.
 */
#include "ui/main/SaveRepairWindow.h"

#include <cstdio>

#include "base/Clock.h"
#include "base/DateText.h"
#include "base/StringFormat.h"
#include "base/Translations.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/GameStateMgr.h"

void SaveRepairWindow::Sync() {
    if (!WindowMgr::HasInstance() || !GameStateMgr::HasInstance()) return;
    if (GameStateMgr::Instance().curState != GameState::Main) return;
    // Taken only after the checks above, so a report is not used up while there is no main screen
    // to show it on.
    std::optional<engine::StoreRepair> repair = engine::Prefs::Get().TakeRepair();
    if (!repair) return;
    SaveRepairWindow* w = Instance();
    if (!w) return;  // the window manager has logged why
    // Must be filled before OpenWindow, because OnPreOpen reads it.
    w->repair_ = std::move(*repair);
    WindowMgr::Instance().OpenWindow<SaveRepairWindow>();
}

std::string SaveRepairWindow::DescriptionFor(const engine::StoreRepair& repair, int64_t offsetSeconds) {
    if (repair.fromBackup) {
        const int64_t local = repair.backupTime + offsetSeconds;
        // The second modulo keeps the time of day positive for a negative local time: -3600
        // becomes 82800 seconds, so 1380 minutes, shown as 23:00.
        const int64_t minutes = ((local % 86400) + 86400) % 86400 / 60;
        char time[8];
        std::snprintf(time, sizeof time, "%02d:%02d", static_cast<int>(minutes / 60), static_cast<int>(minutes % 60));
        return base::Format(base::Tr("Part of your saved game was damaged. It was restored from the backup of {0} {1}."),
                            base::ShortDateText(repair.backupTime, offsetSeconds), time);
    }
    // Reached only without a backup. A count of 0 falls through to the text about a new game.
    if (repair.kept > 0)
        return base::Tr("Part of your saved game was damaged. Everything that could still be read was kept.");
    return base::Tr("Your saved game was damaged and nothing in it could be read. A new game has started.");
}

std::string SaveRepairWindow::FileLineFor(const engine::StoreRepair& repair) {
    return base::Format(base::Tr("The damaged file is kept as {0}"), repair.keptAside);
}


void SaveRepairWindow::InitCtrl() {
    txtDesc = Ctrl<engine::Text>("Root/BG/txtDesc");
    txtFile = Ctrl<engine::Text>("Root/BG/txtFile");
    btnOK = Ctrl<engine::Button>("Root/BG/btnOK");
}

void SaveRepairWindow::OnPreOpen() {
    // The offset is asked for the moment of the backup, not for now, so a change to or from summer
    // time in between does not shift the hour shown.
    if (txtDesc) txtDesc->text = DescriptionFor(repair_, base::Clock::LocalOffsetSeconds(repair_.backupTime));
    if (txtFile) txtFile->text = FileLineFor(repair_);
}

void SaveRepairWindow::InitMsg() {
    if (btnOK) btnOK->onClick.AddListener(this, &SaveRepairWindow::OnOKClick);
}

void SaveRepairWindow::ClearMsg() {
    // Must name the same handler as InitMsg, or the button would keep calling this window.
    if (btnOK) btnOK->onClick.RemoveListener(this, &SaveRepairWindow::OnOKClick);
}

void SaveRepairWindow::OnOKClick() {
    WindowMgr::Instance().PlaySound("click");
    CloseWindow();
}
