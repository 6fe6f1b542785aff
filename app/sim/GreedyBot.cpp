/*
 * Plays the economy without a player, one simulated second per Tick: it takes finished goals,
 * hires, moves to the next world if it can, collects on every fifth second, then buys until
 * BuyBest declines. For each purchase Offers refills options_, BuyBest scores every entry in
 * seconds until it has paid for itself, and the lowest score goes to Buy. The game state sits in
 * the manager singletons, and a purchase changes it, so offers and scores are worked out afresh
 * each time. The floor and research pointers in options_ are borrowed and serve one decision only.
 */
#include "app/sim/GreedyBot.h"

#include <cmath>
#include <limits>
#include <optional>

#include "config/JsonMgr.h"
#include "economy/card/FloorCardInfo.h"
#include "economy/card/FloorCardMgr.h"
#include "economy/currency/CurrencyMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "engine/prefs/Prefs.h"
#include "progression/achievements/AchievementData.h"
#include "progression/achievements/AchievementMgr.h"
#include "progression/managers/CEOMgr.h"
#include "progression/missions/MissionInfo.h"
#include "progression/missions/MissionMgr.h"
#include "progression/research/UpgradeInfo.h"
#include "progression/research/UpgradeMgr.h"
#include "refdata/RefCEO.h"
#include "refdata/RefUpgrade.h"
#include "refdata/RefWorld.h"

namespace {
// Infinity survives adding any finite wait or delay, so one hopeless part makes the whole score
// hopeless, which BuyBest detects with isfinite.
constexpr double kNever = std::numeric_limits<double>::infinity();

const JsonInfo& Flags() {
    return JsonMgr::Instance().GetJsonInfo();
}

template <typename F>
void ForWorldFactories(F f) {
    for (FactoryInfo* factory : FactoryMgr::Instance().WorldFactories()) f(*factory);
}

double WorldIncome() {
    double sum = 0;
    ForWorldFactories([&](FactoryInfo& f) { sum += f.secondIncome; });
    return sum;
}

double WorldPending() {
    double sum = 0;
    ForWorldFactories([&](FactoryInfo& f) { sum += f.Coin(); });
    return sum;
}

// Income of the world's floors at positions 1 to 3 (the ones Efficiency and Revenue raise).
double LowFloorIncome() {
    double sum = 0;
    ForWorldFactories([&](FactoryInfo& f) {
        for (const auto& floor : f.floorDic)
            if (floor->Lv() > 0 && floor->Position() <= 3) sum += floor->GetSecondIncome();
    });
    return sum;
}

// What the research gains are worked out from, each summed once when first needed: the
// same for every offer of one decision.
class Incomes {
  public:
    double World() {
        if (!world_) world_ = WorldIncome();
        return *world_;
    }
    double LowFloors() {
        if (!lowFloors_) lowFloors_ = LowFloorIncome();
        return *lowFloors_;
    }

  private:
    // Empty means not summed yet, so a sum of 0 is remembered too. Nothing resets them: use a new
    // object after a purchase.
    std::optional<double> world_, lowFloors_;
};

// Income per second a research level adds; 0 for kinds that pay nothing without ads.
double ResearchGain(const UpgradeInfo& u, Incomes& in) {
    const RefUpgrade& row = *u.refUpgrade;
    switch (row.ProfitType) {
        case ProfitType::ProductPrice:
            // Levels add to one shared bonus, so the present bonus is divided out first. With
            // income 300, a bonus of 0.5 and a row profit of 0.1, the base is 200 and the level
            // adds 20, not 30.
            return in.World() * row.Profit /
                   (1.0 + UpgradeMgr::Instance().GetProfit(row.ProfitType));
        case ProfitType::Efficiency:
        case ProfitType::Revenue:
            return in.LowFloors() * row.Profit /
                   (1.0 + UpgradeMgr::Instance().GetProfit(row.ProfitType));
        default:
            return 0;
    }
}
}  // namespace

void GreedyBot::Tick(int64_t second) {
    Claim();
    HireManagers();
    // A move to the next world ends the tick; collecting and buying there start with the next one.
    if (TryNextWorld()) return;
    if (second % kCollectEvery == 0) CollectAll();
    // BuyBest returns true after each purchase, so the cap of 200 bounds the work of a single
    // tick.
    for (int i = 0; i < 200 && BuyBest(); ++i) {
    }
}

void GreedyBot::Claim() {
    if (Flags().achievement_enable)
        for (AchievementData* goal : AchievementMgr::Instance().GetDataList())
            if (goal->CanComplete()) goal->Complete();
    for (const auto& slot : MissionMgr::Instance().curMissionList)
        if (slot && slot->CanComplete()) slot->CompleteMission();
}

void GreedyBot::HireManagers() {
    CEOMgr& ceo = CEOMgr::Instance();
    if (Flags().farm_build_enable) {
        // The managers are the farm's buildings, each bought on its own.
        for (CEOInfo* info : ceo.infoList)
            if (info->Lv() < 1 && ceo.CanHire(info->refCEO->BuildingID)) ceo.HireCEO(*info);
    } else {
        // CanHire may stay true when a hire changes nothing; comparing the count before and after
        // keeps this from looping forever.
        while (ceo.HasCEOLock() && ceo.CanHire(0)) {
            const int before = ceo.HireCount();
            ceo.RandomHire(false);
            if (ceo.HireCount() == before) break;
        }
    }
    for (CEOInfo* info : ceo.infoList)
        while (info->Lv() >= 1 && !info->IsMax() && info->CanUpgrade()) info->Upgrade(false);
    // Diamond research that raises income, with what the managers left.
    for (UpgradeInfo* u : UpgradeMgr::Instance().GetTypeList(UpgradeType::Epic))
        if (u->IsUnLock() && u->CanUpgrade()) {
            Incomes now;  // every purchase changes them
            // One level at most per research and tick, unlike the managers above, who are raised
            // until they can go no further.
            if (ResearchGain(*u, now) > 0) u->Upgrade(false);
        }
}

// Moves on only when every factory id from StartFactory to EndFactory, both included, exists and
// is finished. True tells Tick that the world has changed.
bool GreedyBot::TryNextWorld() {
    FactoryMgr& m = FactoryMgr::Instance();
    if (!m.HasPortal()) return false;
    for (int id = m.refWorld->StartFactory; id <= m.refWorld->EndFactory; ++id) {
        const FactoryInfo* f = m.GetInfo(id);
        if (!f || !f->IsFinished()) return false;
    }
    // CollectAll reaches only what WorldFactories() lists, so it has to run before NextWorld; the
    // old world's id is read before the move for the same reason.
    CollectAll();
    const int from = m.CurWorldID();
    m.NextWorld();
    if (onNextWorld) onNextWorld(from, m.CurWorldID());
    return true;
}

void GreedyBot::CollectAll() {
    // All factories are collected within one store batch. Begin and end must stay paired, so
    // nothing may return between them.
    engine::Prefs::Get().BeginBatch();
    ForWorldFactories([](FactoryInfo& f) {
        if (f.Coin() > 0) f.CollectCoin();
    });
    engine::Prefs::Get().EndBatch();
}

void GreedyBot::Offers(std::vector<Option>& out) const {
    out.clear();
    FactoryMgr& m = FactoryMgr::Instance();
    const int start = m.refWorld ? m.refWorld->StartFactory : 1;
    ForWorldFactories([&](FactoryInfo& f) {
        // The start factory is exempt from this test, because the id before it may not exist or
        // may lie outside this world.
        const FactoryInfo* before = m.GetInfo(f.factoryID - 1);
        // The arrows lead onto a locked factory only from an unlocked one.
        const bool reachable = f.factoryID == start || (before && before->IsUnlock());
        if (reachable)
            if (FloorInfo* lock = f.GetLastFloor(false)) {
                // A floor with an unlock time passes through three states: not started gives a
                // Permit offer, running gives none, and finished (progress 1) gives an Unlock
                // offer. A floor without such a time is offered as Unlock at once.
                const bool timed = lock->unlockTime > 0.0f && lock->GetUnlockTimeProgress() < 1.0f;
                if (!timed)
                    out.push_back({Option::Unlock, lock, nullptr, lock->GetUnlockCost()});
                else if (lock->StartUnlockTime() <= 0)
                    out.push_back({Option::Permit, lock, nullptr, lock->GetUnlockCost()});
            }
        for (const auto& floor : f.floorDic)
            if (floor->Lv() > 0 && floor->Lv() < f.maxFloorLv)
                out.push_back({Option::Level, floor.get(), nullptr, floor->GetUpgradeCost()});
    });
    Incomes incomes;
    // Only Common research competes here; the Epic kind is bought in HireManagers. Research
    // without a gain is left out, so it can't win by being free.
    for (UpgradeInfo* u : UpgradeMgr::Instance().GetTypeList(UpgradeType::Common)) {
        if (!u->IsUnLock() || u->IsMax()) continue;
        const double gain = ResearchGain(*u, incomes);
        if (gain > 0) out.push_back({Option::Research, nullptr, u, u->GetCost(), gain, 0});
    }
}

// Returns true only after a purchase. False means there is no offer, none that ever pays, or a
// best one that is still too dear.
bool GreedyBot::BuyBest() {
    Offers(options_);
    if (options_.empty()) return false;
    const double gold = CurrencyMgr::Instance().Gold();
    const double pending = WorldPending();
    const double income = WorldIncome();
    const Option* best = nullptr;
    for (Option& o : options_) {
        double gain = 0;
        double delay = 0;  // seconds before the purchase starts paying
        switch (o.kind) {
            case Option::Unlock:
                gain = o.floor->SecondIncomeAt(1);
                break;
            case Option::Permit:
                gain = o.floor->SecondIncomeAt(1);
                // The unlock time is turned into seconds to match the other parts of the score: 2
                // becomes 120.
                delay = o.floor->unlockTime * 60.0;
                // Upper floors charge their unlock price again when the permit runs out.
                if (o.floor->Position() != 1) o.cost *= 2;
                break;
            case Option::Level:
                gain = o.floor->SecondIncomeAt(o.floor->Lv() + 1) - o.floor->GetSecondIncome();
                break;
            case Option::Research:
                gain = o.researchGain;
                break;
        }
        // Cost 1000 with gold 200, pending 300, income 50 and gain 5 leaves a shortfall of 500:
        // wait 10 plus payback 200 scores 210. An affordable offer of cost 400 and gain 1 scores
        // 400 and loses, although it could be bought now.
        const double shortfall = o.cost - gold - pending;
        const double wait = shortfall <= 0 ? 0 : (income > 0 ? shortfall / income : kNever);
        const double payback = o.cost <= 0 ? 0 : (gain > 0 ? o.cost / gain : kNever);
        o.score = wait + delay + payback;
        // The strict comparison keeps the earlier offer on a tie.
        if (!best || o.score < best->score) best = &o;
    }
    if (!best || !std::isfinite(best->score)) return false;
    // The price is read again because a permit's cost may have been doubled for scoring: one
    // priced 500 is scored as 1000 but needs only 500 here.
    const double price = best->kind == Option::Research ? best->research->GetCost()
                         : best->kind == Option::Level  ? best->floor->GetUpgradeCost()
                                                        : best->floor->GetUnlockCost();
    if (price > gold) {
        // No cheaper offer is tried instead: the bot saves up for the best one, and the false ends
        // this tick's buying.
        if (price > gold + pending) return false;
        CollectAll();
    }
    Buy(*best);
    return true;
}

void GreedyBot::Buy(const Option& o) {
    double paid = 0;
    switch (o.kind) {
        case Option::Unlock:
            // Each case reads the price before upgrading, since afterwards the getter would answer
            // for the new state.
            paid = o.floor->GetUnlockCost();
            // The card window: one card turned, and claimed.
            if (Flags().floor_card_enable)
                if (FloorCardInfo* slot = FloorCardMgr::Instance().GetInfo(o.floor->FloorID())) {
                    slot->CheckCanUseCardID();
                    if (const FloorCardData* card = slot->RandomCard()) slot->Use(*card);
                }
            o.floor->Upgrade(false, false, false);
            // Opening the floor at position 1 opens a new factory, so the view moves there.
            if (o.floor->Position() == 1) Watch(o.floor->Factory());
            break;
        case Option::Permit:
            paid = o.floor->GetUnlockCost();
            o.floor->Upgrade(false, false, false);
            break;
        case Option::Level:
            paid = o.floor->GetUpgradeCost();
            o.floor->Upgrade(false, false, false);
            break;
        case Option::Research:
            paid = o.research->GetCost();
            o.research->Upgrade(false);
            break;
    }
    ++purchases_;
    if (onPurchase) onPurchase(paid);
}

// The player looks at the newest factory.
void GreedyBot::Watch(int factoryID) {
    FactoryMgr& m = FactoryMgr::Instance();
    if (m.CurFactoryID() != factoryID) m.SetCurFactoryID(factoryID);
}
