/*
 * Registers the farm's sprites, then its art, then the upgrade window with WindowMgr.
 */
#include "farm/FarmViews.h"

#include "farm/FarmUpgradeWindow.h"
#include "ui/art/FarmArt.h"
#include "ui/art/FarmSprites.h"
#include "ui/framework/WindowMgr.h"

void FarmViews::Install() {
    FarmSprites::Register();
    FarmArt::Register();
    WindowMgr::Register<FarmUpgradeWindow>();
}
