#include "ui/framework/LoadingWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "base/Clock.h"
#include "base/StringFormat.h"
#include "base/Translations.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "frame/GameStateMgr.h"
#include "frame/Launch.h"
#include "refdata/TableDamage.h"

namespace {
// One of these shows under the bar; it changes from one minute to the next.
constexpr const char* kTips[] = {
    base::MsgId("Tip: your factories keep earning while you are away!"),
    base::MsgId("Tip: collect often - cash waits in the factory until you tap Collect."),
    base::MsgId("Tip: managers and research multiply what every floor earns."),
    base::MsgId("Tip: diamonds skip build timers and buy boosts."),
    base::MsgId("Tip: finish every factory of a world to open the portal to the next."),
    base::MsgId("Tip: the farm pays cash on its own, round the clock."),
};
// The bar runs ahead of the managers only this far; the last stretch waits for them.
constexpr float kWaitingCap = 0.92f;
// Seconds the bar takes to catch up with the loading time (keeps its motion smooth when
// the configuration shortens the wait).
constexpr float kCatchUp = 0.12f;
}  // namespace

void LoadingWindow::InitCtrl() {
    if (engine::Node* fill = CtrlNode("Root/Bar/Fill")) fill_ = fill->rect();
    if (engine::Node* bar = CtrlNode("Root/Bar")) barWidth_ = bar->rect()->sizeDelta().x;
    percent_ = Ctrl<engine::Text>("Root/Bar/Percent");
    tip_ = Ctrl<engine::Text>("Root/Tip");
    factory_ = CtrlNode("Root/Factory");
    candies_ = CtrlNode("Root/Candies");
    dots_ = CtrlNode("Root/Dots");
    damaged_ = CtrlNode("Root/Damaged");
    damageText_ = Ctrl<engine::Text>("Root/Damaged/Text");
    continue_ = Ctrl<engine::Button>("Root/Damaged/btnContinue");
}

void LoadingWindow::OnPreOpen() {
    timer.Open();
    shown_ = 0.0f;
    shownPercent_ = -1;
    animTime_ = 0.0f;
    damageShown_ = 0;
    waitingForPlayer_ = false;
    if (damaged_) damaged_->SetActive(false);
    if (continue_) continue_->node()->SetActive(false);
    ShowProgress(0.0f);
    if (tip_) {
        const auto minute = static_cast<long long>(base::Clock::Now() / 60.0);
        tip_->text = base::Tr(kTips[static_cast<size_t>(minute) % std::size(kTips)]);
    }
}

void LoadingWindow::InitMsg() {
    Send::Listen<&LoadingWindow::OnRefreshJson>(SendType::RefreshJson, this);
    Send::Listen<&LoadingWindow::OnLoadingProgress>(SendType::LoadingProgress, this);
    if (continue_) continue_->onClick.AddListener(this, &LoadingWindow::OnContinueClick);
}

void LoadingWindow::ClearMsg() {
    Send::Unlisten<&LoadingWindow::OnRefreshJson>(SendType::RefreshJson, this);
    Send::Unlisten<&LoadingWindow::OnLoadingProgress>(SendType::LoadingProgress, this);
    if (continue_) continue_->onClick.RemoveListener(this, &LoadingWindow::OnContinueClick);
}

void LoadingWindow::OnRefreshJson(const MsgArgs&) {
    timer.OnRefreshJson();
}

// Table progress is not shown: the bar follows the loading time alone.
void LoadingWindow::OnLoadingProgress(const MsgArgs&) {}

void LoadingWindow::Update() {
    const float dt = engine::Time::deltaTime();
    const bool ready = Launch::HasInstance() && Launch::Instance().init;
    animTime_ += engine::Time::unscaledDeltaTime();
    Animate(animTime_);
    if (!hasOpen || waitingForPlayer_) return;  // fading out, or loaded: the timer is done
    ShowDamage();
    const bool done = timer.Tick(dt, ready);
    float target = timer.limitTime > 0 ? std::min(1.0f, timer.curTime / timer.limitTime) : 1.0f;
    if (!ready) target = std::min(target, kWaitingCap);
    if (done) target = 1.0f;
    const float k = dt > 0 ? std::min(1.0f, dt / kCatchUp) : 0.0f;
    ShowProgress(done ? 1.0f : shown_ + (target - shown_) * k);
    if (!done) return;
    if (damageShown_ > 0 && continue_) {
        // The player reads what is damaged before the game starts without it.
        waitingForPlayer_ = true;
        continue_->node()->SetActive(true);
        return;
    }
    GameStateMgr::Instance().SwitchState(GameState::Main);
}

std::string LoadingWindow::DamageText(const std::string& tables) {
    return base::Format(
        base::Tr("Some of the game's data could not be read ({0}).\nThe game goes on without it; reinstalling the game repairs it."),
        tables);
}

// Tables are loaded while the screen shows: the notice appears with the first damaged one.
void LoadingWindow::ShowDamage() {
    const size_t count = TableDamage::Damaged().size();
    if (count == damageShown_ || !damaged_) return;
    damageShown_ = count;
    damaged_->SetActive(true);
    if (damageText_) damageText_->text = DamageText(TableDamage::Names());
}

void LoadingWindow::OnContinueClick() {
    if (!waitingForPlayer_) return;
    waitingForPlayer_ = false;
    GameStateMgr::Instance().SwitchState(GameState::Main);
}

void LoadingWindow::ShowProgress(float p) {
    shown_ = std::clamp(p, 0.0f, 1.0f);
    if (fill_) {
        // The fill keeps its rounded ends: it never gets narrower than its own height.
        const float h = fill_->sizeDelta().y;
        const float inner = barWidth_ - 24.0f;
        fill_->SetSizeDelta({h + (inner - h) * shown_, h});
    }
    const int percent = static_cast<int>(std::floor(shown_ * 100.0f + 0.5f));
    if (percent_ && percent != shownPercent_) {
        shownPercent_ = percent;
        char buf[8];
        std::snprintf(buf, sizeof buf, "%d%%", percent);
        percent_->text.assign(buf);
    }
}

// The factory breathes, the candies float and turn, the three dots hop in turn.
void LoadingWindow::Animate(float t) {
    if (factory_) {
        const float s = 1.0f + 0.015f * std::sin(t * 2.2f);
        factory_->SetLocalScale({s, 2.0f - s, 1.0f});
    }
    if (candies_) {
        for (size_t i = 0; i < candies_->childCount(); ++i) {
            engine::Node* c = candies_->GetChild(i);
            const float phase = static_cast<float>(i) * 1.7f;
            c->SetLocalEulerAngles({0, 0, 8.0f * std::sin(t * 1.3f + phase)});
            const float bob = 1.0f + 0.04f * std::sin(t * 1.9f + phase);
            c->SetLocalScale({bob, bob, 1.0f});
        }
    }
    if (dots_) {
        for (size_t i = 0; i < dots_->childCount(); ++i) {
            const float phase = t * 5.0f - static_cast<float>(i) * 0.9f;
            const float hop = std::max(0.0f, std::sin(phase));
            const float s = 0.8f + 0.35f * hop;
            dots_->GetChild(i)->SetLocalScale({s, s, 1.0f});
        }
    }
}
