/*
 * Registers the panel sprites ahead of the views that go with them, then lets the floor and
 * factory panels install themselves and makes four window classes known to WindowMgr by type.
 */
#include "economy/EconomyViews.h"

#include "economy/card/FloorCardWindow.h"
#include "economy/factory/FactoryUI.h"
#include "economy/factory/NewWorldWindow.h"
#include "economy/floor/FloorUI.h"
#include "economy/floor/NewItemWindow.h"
#include "economy/floor/ResetFloorWindow.h"
#include "ui/art/PanelSprites.h"
#include "ui/framework/WindowMgr.h"

void EconomyViews::Install() {
    PanelSprites::Register();
    FloorUI::Install();
    FactoryUI::Install();
    WindowMgr::Register<ResetFloorWindow>();
    WindowMgr::Register<NewWorldWindow>();
    WindowMgr::Register<NewItemWindow>();
    WindowMgr::Register<FloorCardWindow>();
}
