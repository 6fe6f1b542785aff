/*
 * Turns frame time into whole minutes of play, storing the count at each change and announcing it
 * to missions and analytics. Init must run first, since Update does nothing until it has loaded
 * the count. After that, seconds gather only while secondIncome is set and returns something other
 * than 0.
 */
#include "frame/TimeCountCtrl.h"

#include <cstdio>

#include "engine/core/Time.h"
#include "engine/services/Analytics.h"
#include "frame/LocalSave.h"
#include "frame/Send.h"
#include "refdata/RefEnums.h"

namespace {
std::string Minute4(int minute) {
    char buf[24];
    snprintf(buf, sizeof buf, "%04d", minute);
    return buf;
}
}  // namespace

void TimeCountCtrl::SetCountMinute(int v) {
    m_countMinute = v;
    LocalSave::SetInt("CountMinute", v);
}

void TimeCountCtrl::Init() {
    m_countMinute = LocalSave::GetInt("CountMinute", -1, SaveRange::Count());
    // A count below 0 means none is stored: minute 0 is then stored and reported once.
    if (m_countMinute < 0) {
        SetCountMinute(0);
        engine::Analytics::Get().DesignEvent("newminute:minute" + Minute4(0));
    }
    m_countDay = LocalSave::GetInt("CountDay", 0, SaveRange::Count());
    initialised_ = true;
}

void TimeCountCtrl::Update() {
    if (!initialised_ || !secondIncome || secondIncome() == 0) return;
    countTime += engine::Time::deltaTime();
    if (countTime >= 60.0f) {
        SetCountMinute(m_countMinute + 1);
        countTime = 0.0f;
        Send::SendMsg(SendType::MissionValueAdd, MissionType::PlayTime, 1.0, 0);
        // Play time is reported at every minute; the bundle groups them by day itself.
        engine::Analytics::Get().DesignEvent("newminute:minute" + Minute4(m_countMinute));
    }
}
