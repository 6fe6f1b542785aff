/*
 * Works out and pays the prize of one wheel segment. Coin prizes use the income at the moment of
 * the call, so the amount paid can differ from the one drawn earlier on the wheel.
 */
#include "engage/spin/SpinInfo.h"

#include "economy/currency/CurrencyMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "refdata/RefSpin.h"

double SpinInfo::GetRewardValue() const {
    switch (refSpin->RewardType) {
        case RewardType::Coin:
            // At an income of 50 a second, a Value of 600 gives 30000.
            return FactoryMgr::Instance().secondIncome * refSpin->Value;
        case RewardType::Item:
            return 1.0;
        default:
            return refSpin->Value;
    }
}

void SpinInfo::GetReward() const {
    switch (refSpin->RewardType) {
        case RewardType::Coin:
            CurrencyMgr::Instance().AddCoin(GetRewardValue());
            break;
        case RewardType::Diamond:
            CurrencyMgr::Instance().AddDiamond(GetRewardValue());
            break;
        default:
            break;
    }
}
