#include "app/GameUI.h"

#include "ui/art/SettingsArt.h"
#include "ui/framework/WindowMgr.h"
#include "ui/settings/SettingWindow.h"

void RegisterGameUI() {
    WindowMgr::RegisterFrameworkWindows();  // LoadingWindow, MsgTipWindow, shared sprites
    // Sprite sets, one line per file under ui/art/.
    SettingsArt::Register();
    // Windows, one line per class.
    WindowMgr::Register<SettingWindow>();
}
