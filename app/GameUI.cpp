#include "app/GameUI.h"

#include "economy/EconomyViews.h"
#include "economy/offline/OfflineWindow.h"
#include "engage/ADIconProxy.h"
#include "engage/RateWindow.h"
#include "engage/iap/IAPWaitWindow.h"
#include "engage/shop/ShopWindow.h"
#include "engage/spin/SpinWindow.h"
#include "engage/tips/GoldItemWindow.h"
#include "engage/tips/TipGiftWindow.h"
#include "engage/tips/TipGuideWindow.h"
#include "engage/tips/TipNewsWindow.h"
#include "farm/FarmViews.h"
#include "progression/achievements/AchievementWindow.h"
#include "progression/boosts/FlyRewardWindow.h"
#include "progression/managers/CEOUpgradeWindow.h"
#include "progression/managers/CEOWindow.h"
#include "progression/missions/MissionWindow.h"
#include "progression/research/UpgradeWindow.h"
#include "save/CloudSaveWindow.h"
#include "ui/art/CloudSaveSprites.h"
#include "ui/art/MainSprites.h"
#include "ui/art/ProgressionSprites.h"
#include "ui/art/SceneArt.h"
#include "ui/art/SettingsArt.h"
#include "ui/art/ShopSprites.h"
#include "ui/art/TipSprites.h"
#include "ui/framework/WindowMgr.h"
#include "ui/main/AdOverlayWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/main/SaveNoticeWindow.h"
#include "ui/main/SaveRepairWindow.h"
#include "ui/main/TopDataWindow.h"
#include "ui/settings/LanguageWindow.h"
#include "ui/settings/SettingWindow.h"

void RegisterGameUI() {
    WindowMgr::RegisterFrameworkWindows();  // LoadingWindow, MsgTipWindow, shared sprites
    // Sprite sets, one line per file under ui/art/.
    MainSprites::Register();
    SettingsArt::Register();
    ShopSprites::Register();
    TipSprites::Register();
    CloudSaveSprites::Register();
    ProgressionSprites::Register();
    // The factory scene's 3D templates and look.
    RegisterSceneArt();
    // The floor and factory panels, the economy's windows and their sprites.
    EconomyViews::Install();
    // The farm world's scene, sprites and upgrade window.
    FarmViews::Install();
    // Windows, one line per class.
    WindowMgr::Register<SettingWindow>();
    WindowMgr::Register<LanguageWindow>();
    WindowMgr::Register<MainWindow>();
    WindowMgr::Register<TopDataWindow>();
    WindowMgr::Register<OfflineWindow>();
    WindowMgr::Register<FlyRewardWindow>();
    WindowMgr::Register<RateWindow>();
    WindowMgr::Register<AdOverlayWindow>();
    WindowMgr::Register<SaveNoticeWindow>();
    WindowMgr::Register<SaveRepairWindow>();
    WindowMgr::Register<MissionWindow>();
    WindowMgr::Register<SpinWindow>();
    WindowMgr::Register<ShopWindow>();
    WindowMgr::Register<TipGiftWindow>();
    WindowMgr::Register<TipGuideWindow>();
    WindowMgr::Register<TipNewsWindow>();
    WindowMgr::Register<GoldItemWindow>();
    WindowMgr::Register<CloudSaveWindow>();
    WindowMgr::Register<IAPWaitWindow>();  // the cloud save reports through it
    WindowMgr::Register<UpgradeWindow>();
    WindowMgr::Register<CEOWindow>();
    CEOUpgradeWindow::Install();  // also routes the manager bar's icons to it
    WindowMgr::Register<AchievementWindow>();
    // Components that layouts name.
    ADIconProxy::Register();
}
