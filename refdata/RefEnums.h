/*
 * Defines the enums used by the row classes, each paired with the name list that cell parsing
 * relies on, so a new enumerator must be added in both places. RefBase::GetEnum returns the zero
 * value for an empty or unknown cell, which makes the enumerator numbered 0 the fallback of its
 * column.
 */
#pragma once
// The enumerations that reference tables name in their columns. Values are fixed; each
// lists its names so that a cell may hold a value's name (any letter case) or its number.
#include "base/EnumText.h"

// The fallback is None here, but other enums, such as RewardType with Coin, fall back to a real
// choice.
enum class UnLockType { None = 0, Gold = 1, Task = 2, Diamond = 3 };
BM_ENUM_NAMES(UnLockType, None, Gold, Task, Diamond)

enum class ItemType { TimeWarp = 0, Boost = 1 };
BM_ENUM_NAMES(ItemType, TimeWarp, Boost)

enum class RewardType { Coin = 0, Item = 1, Diamond = 2 };
BM_ENUM_NAMES(RewardType, Coin, Item, Diamond)

enum class MissionType {
    // The numbers have gaps, so a numeric cell must hold the value and not the position: PlayTime
    // is 100, not 4.
    Null = 0,
    UnlockFactory = 1,
    ReachFloor = 2,
    ReachFloorAny = 3,
    PlayTime = 100,
    Earn = 200,
    Spend = 300
};
BM_ENUM_NAMES(MissionType, Null, UnlockFactory, ReachFloor, ReachFloorAny, PlayTime, Earn, Spend)

enum class MissionMethod { Global = 0, Single = 1 };
BM_ENUM_NAMES(MissionMethod, Global, Single)

enum class CEOSkillType {
    AwayTime = 0,
    AwayProfit = 1,
    UpgradePrice1 = 2,
    UpgradePrice2 = 3,
    Profits = 4,
    FactorTime = 5,
    FloorTime = 6
};
BM_ENUM_NAMES(CEOSkillType, AwayTime, AwayProfit, UpgradePrice1, UpgradePrice2, Profits, FactorTime,
              FloorTime)

enum class BoostType {
    // The numbers are positions, not multipliers: a cell holding 4 means Boost_x20, while Boost_x4
    // is 1. The multiplier itself is read from the Multiple column of RefBoost.
    Boost_x2 = 0,
    Boost_x4 = 1,
    Boost_x5 = 2,
    Boost_x10 = 3,
    Boost_x20 = 4,
    Boost_x50 = 5,
    Boost_x100 = 6,
    Boost_x500 = 7,
    Boost_x1000 = 8
};
BM_ENUM_NAMES(BoostType, Boost_x2, Boost_x4, Boost_x5, Boost_x10, Boost_x20, Boost_x50, Boost_x100,
              Boost_x500, Boost_x1000)

enum class TipGiftType { None = 0, Cash = 1, GoldProduct = 2 };
BM_ENUM_NAMES(TipGiftType, None, Cash, GoldProduct)

enum class TipGuideType {
    Upgrade = 0,
    Research = 1,
    Achievement = 2,
    Mission = 3,
    Farm = 4,
    Shop = 5,
    GoldItem = 6,
    Spin = 7
};
BM_ENUM_NAMES(TipGuideType, Upgrade, Research, Achievement, Mission, Farm, Shop, GoldItem, Spin)

enum class TipGuildShowType { Sigle = 0, Random = 1 };
// Cells must use the spelling Sigle, since names are matched as listed here.
BM_ENUM_NAMES(TipGuildShowType, Sigle, Random)

enum class FarmType { Area1 = 0, Area2 = 1, Area3 = 2 };
BM_ENUM_NAMES(FarmType, Area1, Area2, Area3)

enum class UpgradeType { Common = 0, Epic = 1 };
BM_ENUM_NAMES(UpgradeType, Common, Epic)

enum class ProfitType {
    ConveyorSpeed = 0,
    ProductPrice = 1,
    Efficiency = 2,
    Revenue = 3,
    AutoCollectTime = 4,
    BoostTime = 5,
    ResearchCost = 6,
    GoldProduct = 7,
    FreeCash = 8
};
BM_ENUM_NAMES(ProfitType, ConveyorSpeed, ProductPrice, Efficiency, Revenue, AutoCollectTime,
              BoostTime, ResearchCost, GoldProduct, FreeCash)

enum class AchievementType { Product = 0 };
BM_ENUM_NAMES(AchievementType, Product)
