#include "app/commands/EconomyCommands.h"

#include <string>

#include "app/ScriptDriver.h"
#include "base/Log.h"
#include "base/NetParse.h"
#include "config/JsonMgr.h"
#include "economy/card/FloorCardInfo.h"
#include "economy/card/FloorCardMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "frame/ToolMgr.h"
#include "refdata/RefFloor.h"

// These act on the floor models the way the floor panel and the factory lock panel do,
// until the factory scene's panels exist and the commands press them instead.
namespace {
bool ParseId(const std::string& text, int& id) { return base::TryParseInt(text, id) && id > 0; }

FloorInfo* FindFloor(int floorID) {
    for (const auto& factory : FactoryMgr::Instance().factoryDic)
        if (FloorInfo* floor = factory->GetFloorInfo(floorID)) return floor;
    return nullptr;
}

// The card window: the player turns one card and claims it.
void ChooseCard(FloorInfo& floor) {
    FloorCardInfo* slot = FloorCardMgr::Instance().GetInfo(floor.FloorID());
    if (!slot) return;
    slot->CheckCanUseCardID();
    if (const FloorCardData* card = slot->RandomCard()) slot->Use(*card);
}

// FactoryUI.Unlock(building).
void Unlock(FloorInfo& floor, bool building) {
    if (!floor.CanUnlock()) {
        base::Log::Info("现金不多");
        return;
    }
    if (!building && JsonMgr::Instance().GetJsonInfo().floor_card_enable) ChooseCard(floor);
    floor.Upgrade(false, false, false);
}
}  // namespace

void RegisterEconomyCommands(ScriptDriver& driver) {
    driver.Register("floor-upgrade", 1, 1, [](ScriptDriver&, const ScriptDriver::Args& a) -> std::string {
        int id = 0;
        if (!ParseId(a[0], id)) return "not a floor id: " + a[0];
        FloorInfo* floor = FindFloor(id);
        if (!floor) return "no floor " + a[0];
        if (floor->Lv() <= 0) return "floor " + a[0] + " is locked";
        // FloorUI.OnUpgradeClick: a press without enough cash, or at the top level, is ignored.
        if (floor->CanUpgrade() && floor->Lv() < floor->factoryInfo->maxFloorLv) floor->Upgrade(false, false, false);
        return {};
    });
    driver.Register("floor-unlock", 1, 1, [](ScriptDriver&, const ScriptDriver::Args& a) -> std::string {
        int id = 0;
        if (!ParseId(a[0], id)) return "not a factory id: " + a[0];
        FactoryInfo* factory = FactoryMgr::Instance().GetInfo(id);
        if (!factory) return "no factory " + a[0];
        FloorInfo* lockFloor = factory->GetLastFloor(false);
        if (!lockFloor) return "factory " + a[0] + " has no locked floor";
        const bool timed = lockFloor->unlockTime > 0.0f && lockFloor->GetUnlockTimeProgress() < 1.0f;
        if (timed && lockFloor->StartUnlockTime() > 0) {
            const float left = (1.0f - lockFloor->GetUnlockTimeProgress()) * lockFloor->unlockTime * 60.0f;
            return "floor " + std::to_string(lockFloor->FloorID()) + " is being built (" +
                   ToolMgr::Instance().GetTimeDesc(left, true) + " left)";
        }
        if (timed)
            Unlock(*lockFloor, lockFloor->refFloor->UnlockTime > 0.0f ? !lockFloor->FloorReset() : false);
        else
            Unlock(*lockFloor, false);
        return {};
    });
    driver.Register("floor-tap", 1, 1, [](ScriptDriver&, const ScriptDriver::Args& a) -> std::string {
        int id = 0;
        if (!ParseId(a[0], id)) return "not a floor id: " + a[0];
        FloorInfo* floor = FindFloor(id);
        if (!floor) return "no floor " + a[0];
        floor->Acc();
        return {};
    });
}
