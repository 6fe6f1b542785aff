/*
 * Runs one floor of a factory: its stored state, prices, income, production and build timer.
 * RefreshProfit collects the multipliers from research and achievements and hands over to
 * RefreshData, which derives production time, gain and build time. The tick works from those
 * results, so a change of level, prestige or bonus shows only after one of the two has run again.
 * In each fixed step m_Update advances production, puts a finished product on the conveyor and
 * pays arrived ones into the factory. A locked floor only watches its timer.
 */
#include "economy/floor/FloorInfo.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "base/StringFormat.h"
#include "config/JsonMgr.h"
#include "economy/card/FloorCardInfo.h"
#include "economy/card/FloorCardMgr.h"
#include "economy/currency/CurrencyMgr.h"
#include "economy/factory/FactoryInfo.h"
#include "economy/factory/FactoryMgr.h"
#include "engage/KelAdManager.h"
#include "engage/RateMgr.h"
#include "engine/core/Time.h"
#include "engine/services/Analytics.h"
#include "frame/CloudSaveMgr.h"
#include "frame/LocalSave.h"
#include "frame/TimeMgr.h"
#include "frame/Util.h"
#include "progression/achievements/AchievementMgr.h"
#include "progression/managers/CEOMgr.h"
#include "progression/research/UpgradeMgr.h"
#include "refdata/RefFloor.h"
#include "refdata/RefProduceSpeed.h"
#include "refdata/RefWorld.h"
#include "ui/settings/SettingsMgr.h"

namespace {
const JsonInfo& Flags() {
    return JsonMgr::Instance().GetJsonInfo();
}
float CeoAddition(CEOSkillType type) {
    return CEOMgr::Instance().GetTypeAddition(type);
}
int64_t Now() {
    return TimeMgr::Instance().GetTimeStamp(true);
}
}  // namespace

FloorInfo::FloorInfo(FactoryInfo* factory, const RefFloor* refFloor)
    : factoryInfo(factory),
      refFloor(refFloor),
      progressArgs_{std::any(0), std::any(0.0f)},
      earnArgs_{std::any(0), std::any(0.0)},
      achievementArgs_{std::any(AchievementType::Product), std::any(std::string()), std::any(1)} {
    const int factoryID = refFloor->Factory;
    const int floorID = refFloor->FloorID;
    // The save keys have to exist before InitData, which loads through them.
    lvKey_ = base::Format("{0}_Floor_{1}", factoryID, floorID);
    startUnlockTimeKey_ = lvKey_ + "_StartUnlockTime";
    prestigeKey_ = lvKey_ + "_Prestige";
    interKey_ = lvKey_ + "_Inter";
    // The message arrays are built once and reused. Slot 0 keeps the floor id, and only slot 1 is
    // rewritten before a send.
    progressArgs_[0] = floorID;
    earnArgs_[0] = floorID;
    worldID = FactoryMgr::Instance().GetWorldID(factoryID);
    InitData();
    // Scaled here and not in InitData, because ResetAll runs InitData again and would scale the
    // distance twice.
    distance *= baseDataMul;
    accList.reserve(FactoryMgr::accStepCount);
    while (static_cast<int>(accList.size()) < FactoryMgr::accStepCount) accList.emplace_back(this);
}

int FloorInfo::FloorID() const {
    return refFloor->FloorID;
}
int FloorInfo::Factory() const {
    return refFloor->Factory;
}
int FloorInfo::Position() const {
    // Gives 1 to 10: floor 23 is at position 3, and floor 20, with remainder 0, at position 10.
    const int p = refFloor->FloorID % FactoryMgr::maxFloorCount;
    return p == 0 ? FactoryMgr::maxFloorCount : p;
}
bool FloorInfo::IsCurFactor() const {
    return factoryInfo->IsCurFactor();
}

void FloorInfo::SetLv(int value) {
    m_lv = value;
    LocalSave::SetInt(lvKey_, value);
}

void FloorInfo::SetStartUnlockTime(int64_t value) {
    m_startUnlockTime = value;
    LocalSave::SetString(startUnlockTimeKey_, std::to_string(value));
}

void FloorInfo::SetPrestigeLv(int value) {
    m_prestigeLv = value;
    LocalSave::SetInt(prestigeKey_, value);
}

void FloorInfo::SetFloorReset(bool value) {
    m_floorReset = value;
    LocalSave::SetBool(interKey_, value);
}

void FloorInfo::InitData() {
    m_lv = LocalSave::GetInt(lvKey_, 0, SaveRange::Between(0, factoryInfo->maxFloorLv), true);
    m_startUnlockTime = LocalSave::GetLong(startUnlockTimeKey_, 0, SaveRange::Stamp());
    // Needs the start time loaded just above, and may store a corrected one.
    FollowClock();
    m_prestigeLv = LocalSave::GetInt(prestigeKey_, 0, SaveRange::Between(0, maxPrestigeLv), true);
    m_floorReset = LocalSave::GetBool(interKey_, false, true);
    RefreshProductID();
}

void FloorInfo::RefreshProductID() {
    if (Flags().floor_card_enable && !cardInfo)
        cardInfo = FloorCardMgr::Instance().GetInfo(FloorID());
    int typeID = refFloor->ProductTypeID;
    int id = refFloor->ProductID;
    // A chosen card replaces the floor's own product. Card id 0, or an id with no row, leaves the
    // product of the floor's row.
    if (cardInfo && cardInfo->FloorCardID() != 0) {
        if (const RefFloor* card = RefFloor::cacheMap.Find(cardInfo->FloorCardID())) {
            typeID = card->ProductTypeID;
            id = card->ProductID;
        }
    }
    // The achievement text is rebuilt only when the product changes, or the first time, so that
    // Produce can send it without building strings.
    if (typeID != productTypeID || id != productID || !achievementKeySet_) {
        productTypeID = typeID;
        productID = id;
        RefreshAchievementArgs();
    }
}

void FloorInfo::RefreshAchievementArgs() {
    achievementArgs_[1] = std::to_string(productTypeID) + "_" + std::to_string(productID);
    achievementKeySet_ = true;
}

void FloorInfo::RefreshProfit() {
    UpgradeMgr& research = UpgradeMgr::Instance();
    // Research gives a fraction on top of the base: 0.25 becomes a factor of 1.25.
    conveyorSpeedMul = research.GetProfit(ProfitType::ConveyorSpeed) + 1.0f;
    productPriceMul = research.GetProfit(ProfitType::ProductPrice) + 1.0f;
    // Efficiency and revenue research reach only the three lowest positions; higher floors keep
    // the factors they already hold.
    if (Position() <= 3) {
        efficiencyMul = research.GetProfit(ProfitType::Efficiency) + 1.0f;
        revenueMul = research.GetProfit(ProfitType::Revenue) + 1.0f;
    }
    const float a = AchievementMgr::Instance().GetProfit(worldID);
    // The achievement factor can only rise here; a lower value from the manager leaves it as it
    // was.
    if (a > achieveProfit) achieveProfit = a;
    RefreshData();
}

void FloorInfo::RefreshData() {
    // Comes first because GainAt and UpgradeCostAt multiply by it.
    curPrestigeProfit = GetPrestigeProfit(0);
    const float s = GetSpeed() * efficiencyMul;
    // A distance of 20 at speed 4 with an efficiency factor of 1.25 takes 20 / 5 = 4 s per
    // product.
    productTime = distance / s;
    speed = s;
    gain = GetGain() * productPriceMul * revenueMul * achieveProfit;
    if (cardInfo) gain = gain * (cardInfo->FloorCardProfit() + 1.0f);
    unlockTime = GetUnlockTime();
    int pre = 0, next = 0;
    curStepLv = FactoryMgr::GetStepLv(m_lv, pre, next);
    // Production time and gain must be final by now, since the floor's income per second is worked
    // out from them.
    FactoryMgr::Instance().CheckSecondIncome(*factoryInfo);
    RefreshProductID();
    if (IsCurFactor()) Send::SendMsg(SendType::FloorUpgrade, Factory(), FloorID(), m_lv == 1);
}

// --- prices and income ---------------------------------------------------------------------

float FloorInfo::SpeedAt(int lv) const {
    // Level 0 and levels without a table row fall back to baseSpeed.
    if (lv > 0)
        if (const RefProduceSpeed* row = RefProduceSpeed::cacheMap.Find(lv)) return row->Speed;
    return baseSpeed;
}

double FloorInfo::GainAt(int lv) const {
    double base = 0.0;
    // For floor 2 the base is 10 * (7 * 1 + 3) = 100 at level 1 and 10 * 17 = 170 at level 2,
    // before bonuses. Level 0 earns nothing.
    if (lv > 0)
        base = std::pow(10.0, FloorID() - 1) * static_cast<double>(7 * lv + 3) *
               static_cast<double>(1.0f + CeoAddition(CEOSkillType::Profits));
    double g = curPrestigeProfit * (base * baseDataMul);
    // The extra factors cover prestige levels 1 to 10; outside that range the gain stays as it is,
    // and the list isn't indexed.
    if (Flags().new_prestige_enable && m_prestigeLv >= 1 && m_prestigeLv <= 10)
        g = g * prestigeProfitMulList[m_prestigeLv - 1];
    return g;
}

double FloorInfo::UpgradeCostAt(int lv) const {
    const double base = FactoryMgr::GetFloorUpgradeCost(*refFloor);
    const CEOSkillType k =
        Position() <= 5 ? CEOSkillType::UpgradePrice1 : CEOSkillType::UpgradePrice2;
    const double c = base * lv * static_cast<double>(1.0f + CeoAddition(k));
    // A base of 100 at level 4 with an addition of -0.2 costs 100 * 4 * 0.8 = 320, and 640 at
    // prestige 1. The lower bound keeps a reduction beyond 100% from making the price negative and
    // paying the player.
    return curPrestigeProfit * std::max(c, 0.0);
}

double FloorInfo::GetUnlockCost() const {
    const int floorID = FloorID();
    if (floorID - 1 <= 0) return 0.0;
    const RefWorld* world = FactoryMgr::Instance().refWorld;
    // The first floor of the current world's start factory is free, so a new world can be begun
    // without gold. Otherwise the price is worked out from this floor and the one before it.
    if (Position() == 1 && world && Factory() == world->StartFactory) return 0.0;
    const RefFloor* prev = RefFloor::GetRef(floorID - 1);
    if (!prev) return 0.0;
    return FactoryMgr::GetFloorUnlockCost(*refFloor, *prev);
}

bool FloorInfo::CanUnlock() const {
    return GetUnlockCost() <= CurrencyMgr::Instance().Gold() && m_lv <= 0;
}
bool FloorInfo::CanUpgrade() const {
    return GetUpgradeCost() <= CurrencyMgr::Instance().Gold() && m_lv > 0;
}
bool FloorInfo::IsMax() const {
    return m_lv >= factoryInfo->maxFloorLv;
}

double FloorInfo::GetSecondIncome() const {
    // Written as a negation so that a NaN time gives 0 as well as a zero or negative one.
    if (!(productTime > 0.0f)) return 0.0;
    const double boost = FactoryMgr::Instance().boostOpen ? FactoryMgr::boostMul : 1.0;
    // A gain of 100 every 4 s at accSpeed 1.5 under the double boost makes 100 / 4 * 1.5 * 2 = 75
    // a second.
    return gain / productTime * accSpeed * boost;
}

double FloorInfo::SecondIncomeAt(int lv) const {
    if (lv <= 0) return 0.0;
    // Forecasts another level without touching the floor's state. The factors repeat those of
    // RefreshData, so a factor added there has to be added here too.
    double g = GainAt(lv) * productPriceMul * revenueMul * achieveProfit;
    if (cardInfo) g = g * (cardInfo->FloorCardProfit() + 1.0f);
    const float t = distance / (SpeedAt(lv) * efficiencyMul);
    if (!(t > 0.0f)) return 0.0;
    const double boost = FactoryMgr::Instance().boostOpen ? FactoryMgr::boostMul : 1.0;
    return g / t * accSpeed * boost;
}

// --- level-up ------------------------------------------------------------------------------

void FloorInfo::Upgrade(bool isFree, bool skipTime, bool adSelectCard) {
    adUnlock = adSelectCard;
    if (!isFree) {
        // Level 0 pays the unlock price, any other level the upgrade price. The gold held isn't
        // compared here; that belongs to the caller.
        const double price = m_lv != 0 ? GetUpgradeCost() : GetUnlockCost();
        CurrencyMgr::Instance().AddCoin(-price);
    }
    // A floor with a build time takes two calls to open. The first stores the start time and
    // returns with the level still 0; the next clears the stamp and goes on to level 1. The time
    // passed isn't tested here, so the caller must know that the build is over. Reset floors and
    // skipTime go straight on.
    if (m_lv == 0 && unlockTime > 0.0f && !skipTime && !m_floorReset) {
        if (m_startUnlockTime == 0) {
            SetStartUnlockTime(Now());
            return;
        }
        SetStartUnlockTime(0);
    }
    SetLv(m_lv + 1);
    // Reads the new level, so it has to follow SetLv.
    RefreshData();
    if (m_lv == 1) {
        const int factoryID = Factory();
        const int floorID = FloorID();
        const int p = Position();
        // A floor opened again after a reset isn't reported as a new factory or floor, while the
        // two reach missions below are sent either way.
        if (p == 1 && !m_floorReset) {
            Send::SendMsg(SendType::MissionValueAdd, MissionType::UnlockFactory,
                          static_cast<double>(factoryID), factoryID);
            engine::Analytics::Get().DesignEvent(base::Format("FactoryUnlock:{0:0000}", factoryID));
        }
        Send::SendMsg(SendType::MissionValueAdd, MissionType::ReachFloorAny,
                      static_cast<double>(floorID), 0);
        // Here the value is the position inside the factory, with the factory as target; the
        // message before it carries the running floor id and no factory.
        Send::SendMsg(SendType::MissionValueAdd, MissionType::ReachFloor, static_cast<double>(p),
                      factoryID);
        if (IsCurFactor()) Send::SendMsg(SendType::FloorUnlock);
        if (!m_floorReset) {
            engine::Analytics::Get().DesignEvent(base::Format("FloorUnlock:{0:0000}", floorID));
            Kel::KelAdManager::Instance().SendRewardADCount(floorID);
        }
        SettingsMgr::Instance().Vibrate(engine::HapticKind::Medium);
        CloudSaveMgr::Instance().SaveToCloud(false);
    }
    // The rating window is offered only in factory 1, with no prestige on this floor and while its
    // second floor is still locked.
    if (m_prestigeLv > 0) return;
    if (Factory() == 1) {
        const FloorInfo* second = factoryInfo->GetFloorInfo(2);
        if (second && second->Lv() <= 0) RateMgr::Instance().ShowRateWindow(FloorID(), m_lv);
    }
}

// --- production ----------------------------------------------------------------------------

void FloorInfo::m_Update(float speedMul) {
    // A locked floor uses curTime for the interval of its timer check instead of for production.
    if (m_lv <= 0) {
        UpdateLocked();
        return;
    }
    const float dt = engine::Time::fixedDeltaTime();
    // Taps (accSpeed) hasten production only; the conveyor below has its own factor, and speedMul
    // applies to both.
    curTime = curTime + dt * accSpeed * speedMul;
    if (factoryInfo->IsCurFactor() && Send::HasListener(SendType::ProduceProgress)) [[unlikely]]
        ShowProduction();
    // A product made in this step rides in this step too, at this step's speed.
    rides_.SetStepGain(dt * (conveyorSpeedMul * speedMul));
    // The time starts again from 0, so a floor makes at most one product a step. With steps of
    // 0.02 s and a production time of 0.05 s, a product comes on every third step.
    if (curTime >= productTime) {
        curTime = 0.0f;
        Produce();
    }
    // The step is counted before arrivals are looked at, so a product whose ride fits into one
    // step is paid in the step that made it.
    rides_.Advance();
    if (factoryInfo->IsCurFactor() && Send::HasListener(SendType::ProductMoveProgress)) [[unlikely]]
        ShowRides();
    else if (rides_.ArrivalDue()) [[unlikely]]
        PayArrivals();
    // Every slot is idle while no tap runs.
    if (accStep > 0) [[unlikely]]
        UpdateAccs();
}

void FloorInfo::UpdateAll(const std::vector<std::unique_ptr<FloorInfo>>& floors, float speedMul) {
    for (const auto& floor : floors) floor->m_Update(speedMul);
}

void FloorInfo::ShowProduction() {
    // Sent before the time is set back, so the step that completes a product reports 1 or slightly
    // more.
    SetMsgArg(progressArgs_, 1, curTime / productTime);
    Send::SendMsg(SendType::ProduceProgress, progressArgs_);
}

void FloorInfo::PayArrivals() {
    while (ProductInfo* product = rides_.PopArrived()) Arrive(*product);
}

void FloorInfo::UpdateAccs() {
    for (ProduceAcc& acc : accList) acc.m_Update();
}

void FloorInfo::ShowRides() {
    // The scene follows every product, in list order.
    for (const auto& product : productList) {
        if (!product->inUse) continue;
        rides_.CatchUp(*product);
        product->SendProgress();
        if (product->curTime >= product->productMoveTime) {
            // Paid here, the product must also leave the queue, or it would come up as due and be
            // paid a second time once the scene stops listening.
            rides_.Remove(*product);
            Arrive(*product);
        }
    }
}

void FloorInfo::Arrive(ProductInfo& product) {
    // The product stays in productList and is free for GetProduct again. Its time of 0 lets the
    // next ride use the arrival ConveyorRides keeps for fresh starts.
    product.inUse = false;
    product.curTime = 0.0f;
    AddCoin();
}

void FloorInfo::UpdateLocked() {
    if (m_startUnlockTime <= 0) return;
    curTime = curTime + engine::Time::fixedDeltaTime();
    if (curTime < refreshTime) return;
    curTime = 0.0f;
    FollowClock();
    if (GetUnlockTimeProgress() < 1.0f) return;
    // A factory's first floor opens by itself, free, since its price was taken when the timer
    // started. Any other floor waits for the player's click and only tells the scene, if it is on
    // screen.
    if (Position() == 1)
        Upgrade(true, false, false);
    else if (IsCurFactor())
        Send::SendMsg(SendType::FloorUpgrade, Factory(), FloorID(), false);
}

void FloorInfo::Produce() {
    ProductInfo& product = GetProduct();
    product.Use();
    rides_.Start(product);
    Send::SendMsg(SendType::AddAchievement, achievementArgs_);
}

ProductInfo& FloorInfo::GetProduct() {
    for (const auto& product : productList)
        if (!product->inUse) return *product;
    // Grows only when every product is riding. The list holds pointers, so products keep their
    // address as it grows, which the ride queue depends on.
    productList.push_back(
        std::make_unique<ProductInfo>(this, static_cast<int>(productList.size())));
    return *productList.back();
}

void FloorInfo::AddCoin() {
    // The present gain is paid, so a product that set off before an upgrade already brings the new
    // amount.
    factoryInfo->AddCoin(gain);
    if (factoryInfo->IsCurFactor() && Send::HasListener(SendType::FloorEarn)) {
        SetMsgArg(earnArgs_, 1, gain);
        Send::SendMsg(SendType::FloorEarn, earnArgs_);
    }
}

void FloorInfo::Acc() {
    for (ProduceAcc& acc : accList) {
        // A tap takes the first idle slot; when all are busy it changes nothing.
        if (acc.inUse) continue;
        acc.Use();
        AccStepChange(1);
        return;
    }
}

void FloorInfo::AccStepChange(int add) {
    accStep = accStep + add;
    // Runs from 1 with no slot busy to accMaxSpeed + 1 with all of them. If accMaxSpeed were 3,
    // four busy slots would give 3 / 12 * 4 + 1 = 2.
    accSpeed =
        accMaxSpeed / static_cast<float>(FactoryMgr::accStepCount) * static_cast<float>(accStep) +
        1.0f;
    factoryInfo->CheckSecondIncome();
    if (IsCurFactor()) Send::SendMsg(SendType::FloorAccChange, FloorID());
}

void FloorInfo::ResetAll() {
    curTime = 0.0f;
    // The queue holds plain pointers to the products, so it is emptied before they are destroyed.
    rides_.Clear();
    productList.clear();
    InitData();
    RefreshProfit();
}

// --- build timer ---------------------------------------------------------------------------

float FloorInfo::GetUnlockTime() const {
    // The first floor of a factory (id ending in 1) takes the factory bonus, the others the floor
    // bonus. The result is in minutes: 60 with an addition of -0.25 gives 45.
    const CEOSkillType k = FloorID() % 10 == 1 ? CEOSkillType::FactorTime : CEOSkillType::FloorTime;
    return refFloor->UnlockTime * (1.0f + CeoAddition(k));
}

float FloorInfo::GetUnlockTimeProgress() const {
    if (m_startUnlockTime <= 0) return 0.0f;
    // A build time brought to nothing by manager bonuses is over at once.
    if (!(unlockTime > 0.0f)) return 1.0f;
    // Stamps are in seconds and unlockTime in minutes: 450 s into a 30-minute build is 450 / 1800
    // = 0.25. The clamp covers a clock behind the start as well as a build long over.
    const float progress = static_cast<float>(Now() - m_startUnlockTime) / (unlockTime * 60.0f);
    return std::clamp(progress, 0.0f, 1.0f);
}

void FloorInfo::FollowClock() {
    if (m_startUnlockTime <= 0) return;
    // The start moves back by the amount clock_ reports, so the time counted as passed grows by
    // the same amount: a start of 1000 with 300 reported becomes 700.
    if (const int64_t back = clock_.SetBack(m_startUnlockTime, startUnlockTimeKey_))
        SetStartUnlockTime(m_startUnlockTime - back);
}

double FloorInfo::GetSkipCost() const {
    // Minutes are cut to whole ones: half of a 30-minute build left costs 15 * 5 + 5 = 80, and
    // less than a minute still costs 5.
    const int minutes = static_cast<int>(unlockTime * (1.0f - GetUnlockTimeProgress()));
    return static_cast<double>(minutes * 5 + 5);
}

bool FloorInfo::CanSkipUnlockTime() const {
    return CurrencyMgr::Instance().Diamond() >= GetSkipCost();
}

void FloorInfo::SkipUnlockTime(bool isAD) {
    if (m_startUnlockTime <= 0) return;
    // Charged before the stamp changes, because the cost depends on the time still left.
    if (!isAD) CurrencyMgr::Instance().AddDiamond(-GetSkipCost());
    if (Position() == 1) {
        Upgrade(true, false, false);
        return;
    }
    // The start is moved a whole build time into the past, so the progress reads as complete while
    // the floor stays locked until the player opens it.
    SetStartUnlockTime(Now() - static_cast<int64_t>(unlockTime * 60.0f));
    Send::SendMsg(SendType::FloorUpgrade, Factory(), FloorID(), false);
}

// --- prestige ------------------------------------------------------------------------------

double FloorInfo::GetPrestigeProfit(int lv) const {
    // Level 0 stands for the floor's present prestige. Each level doubles the factor: prestige 3
    // gives 8, and none gives 1.
    return std::pow(2.0, lv == 0 ? m_prestigeLv : lv);
}

bool FloorInfo::CanShowPrestige() const {
    return Flags().floor_prestige_enable;
}

bool FloorInfo::IsPrestigeMax() const {
    // Under this flag the limit grows with height: the floor at position 3 can reach prestige 3.
    if (Flags().prestige_limit) return m_prestigeLv >= Position();
    return m_prestigeLv >= maxPrestigeLv;
}

void FloorInfo::PrestigeUpgrade() {
    SetPrestigeLv(m_prestigeLv + 1);
    // Back to level 1 and not 0, so the floor stays open and keeps producing. Both values are set
    // before RefreshData, which derives prices and gain from them.
    SetLv(1);
    RefreshData();
    FactoryMgr::Instance().CheckSecondIncome();
    Send::SendMsg(SendType::FloorPrestigeUpgrade, Factory(), FloorID());
    engine::Analytics::Get().DesignEvent(
        base::Format("PrestigeUp:{0:0000}_{1:000}", FloorID(), m_prestigeLv));
}
