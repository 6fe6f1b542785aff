/*
 * Plays one ad at a time: a Show call starts a countdown, Tick runs it down, and EndAd clears the
 * ad before it reports the result to the listeners and the game. Two variables carry this: kind_
 * says what is on screen, while state_ follows the rewarded ad through loading, ready and playing.
 * An interstitial leaves state_ alone, so a rewarded ad loaded before it is normally still loaded
 * after it. Presets live outside the object, which lets them survive Reset and shape the next
 * bundle.
 */
#include "engine/services/AdBundle.h"

#include <algorithm>
#include <optional>

#include "base/Log.h"
#include "engine/core/Time.h"
#include "engine/services/ServiceSlot.h"

namespace engine {
namespace {
// An empty optional means nothing was chosen, so the member's own default stands.
struct Presets {
    std::optional<bool> fill;
    std::optional<AdBundle::Outcome> outcome;
};
Presets& ThePresets() {
    static Presets p;
    return p;
}
}  // namespace

AdBundle& AdBundle::Get() {
    return ServiceSlot<AdBundle>::Get([] { return new AdBundle(); },
                                      [](AdBundle& b) { b.Tick(Time::unscaledDeltaTime()); });
}

void AdBundle::Reset() {
    ServiceSlot<AdBundle>::Reset();
}

AdBundle::AdBundle() {
    loadTimer_ = loadDelay;
    const Presets& p = ThePresets();
    if (p.fill) {
        // A preset fill skips the first load: true starts in Ready, false in Empty, and neither
        // waits for loadTimer_.
        fill_ = *p.fill;
        state_ = fill_ ? State::Ready : State::Empty;
    }
    if (p.outcome) outcome_ = *p.outcome;
}

void AdBundle::PresetFill(bool available) {
    ThePresets().fill = available;
}
void AdBundle::PresetOutcome(Outcome outcome) {
    ThePresets().outcome = outcome;
}
void AdBundle::ClearPresets() {
    ThePresets() = Presets();
}

void AdBundle::ShowRewarded(const std::string& placement, std::function<void()> onReward,
                            std::function<void()> onFailed) {
    ++rewardedRequests;
    // state_ can be Ready while an interstitial plays, so isPlaying() has to be asked as well.
    if (state_ != State::Ready || isPlaying()) {
        base::Log::Info("AdBundle: no rewarded ad loaded for " + placement);
        return;
    }
    ++rewardedShown;
    kind_ = Kind::Rewarded;
    state_ = State::Playing;
    finished_ = false;
    placement_ = placement;
    remaining_ = rewardedLength;
    onReward_ = std::move(onReward);
    onFailed_ = std::move(onFailed);
    base::Log::Info("AdBundle: rewarded ad " + placement + " playing");
    Notify();
}

void AdBundle::ShowInterstitial() {
    if (isPlaying() || !fill_ || sinceInterstitial_ < interstitialGap) return;
    ++interstitialsShown;
    kind_ = Kind::Interstitial;
    finished_ = false;
    placement_.clear();
    remaining_ = interstitialLength;
    // The gap runs from the start of the interstitial: with 3 seconds of play and a gap of 60, the
    // next can start about 57 seconds after this one ends.
    sinceInterstitial_ = 0.0f;
    base::Log::Info("AdBundle: interstitial playing");
    Notify();
}

void AdBundle::SetFill(bool available) {
    fill_ = available;
    if (kind_ == Kind::Rewarded) return;  // the playing ad decides what comes after it
    state_ = available ? State::Ready : State::Empty;
    loadTimer_ = 0.0f;
    Notify();
}

void AdBundle::Close() {
    if (!isPlaying()) return;
    // Closed before the countdown ran out: abandoned, whatever the preset says.
    if (!finished_ && kind_ == Kind::Rewarded)
        base::Log::Info("AdBundle: rewarded ad closed early");
    EndAd(finished_ ? outcome_ : Outcome::Abandon);
}

int AdBundle::AddListener(std::function<void()> listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void AdBundle::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void AdBundle::Notify() {
    // Works on a copy, because a listener may add or remove listeners and that would invalidate
    // the loop's iterators.
    const auto copy = listeners_;
    for (const auto& [id, fn] : copy)
        if (fn) fn();
}

void AdBundle::Tick(float unscaledDt) {
    sinceInterstitial_ += unscaledDt;
    if (isPlaying()) {
        if (finished_) return;
        remaining_ = std::max(0.0f, remaining_ - unscaledDt);
        if (remaining_ > 0.0f) return;
        // Set before the listeners hear of it, so that a Close() from one of them ends the ad with
        // outcome_ rather than Abandon.
        finished_ = true;
        if (autoClose)
            EndAd(outcome_);
        else
            Notify();
        return;
    }
    if (state_ == State::Loading && fill_) {
        loadTimer_ -= unscaledDt;
        if (loadTimer_ <= 0.0f) {
            state_ = State::Ready;
            Notify();
        }
    }
}

// The ad is taken off the screen first, so that the game's callbacks see no ad playing
// (the cloud save, for one, waits while an ad plays).
void AdBundle::EndAd(Outcome outcome) {
    const bool wasRewarded = kind_ == Kind::Rewarded;
    // Moved into locals because a listener or callback may start another ad and overwrite the
    // members. A moved-from function has an unspecified value, hence the explicit nulls.
    std::function<void()> reward = std::move(onReward_);
    std::function<void()> failed = std::move(onFailed_);
    onReward_ = nullptr;
    onFailed_ = nullptr;
    const std::string placement = placement_;
    kind_ = Kind::None;
    finished_ = false;
    remaining_ = 0.0f;
    if (wasRewarded) {
        state_ = fill_ ? State::Loading : State::Empty;
        loadTimer_ = loadDelay;
    }
    Notify();
    if (!wasRewarded) return;
    switch (outcome) {
        case Outcome::Complete:
            ++rewardedCompleted;
            base::Log::Info("AdBundle: rewarded ad " + placement + " completed");
            if (reward) reward();
            break;
        case Outcome::Fail:
            base::Log::Info("AdBundle: rewarded ad " + placement + " failed to show");
            if (failed) failed();
            break;
        case Outcome::Abandon:
            base::Log::Info("AdBundle: rewarded ad " + placement + " closed without reward");
            break;
    }
}

}  // namespace engine
