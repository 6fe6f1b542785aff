#pragma once
// The advertising bundle, as a local substitute: a rewarded ad "loads", plays for a few
// seconds behind a countdown and then ends with a reward, a failure or a close without
// reward; interstitials play the same way without callbacks. Headless it is a state machine
// advanced by the frame loop; the on-screen overlay listens to it and drives Close().
//
// Desktop default: an ad is loaded a few seconds after start-up and after the previous one
// ended. Tests and scripts choose with SetFill ("ads ready" / "ads none") and SetOutcome
// ("ads complete" / "fail" / "abandon").
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class AdBundle {
  public:
    enum class State { Loading = 0, Ready = 1, Playing = 2, Empty = 3 };
    enum class Kind { None = 0, Rewarded = 1, Interstitial = 2 };
    enum class Outcome { Complete = 0, Fail = 1, Abandon = 2 };

    static AdBundle& Get();
    // Gone at the next Get (tests; engine reset also drops it through the teardown registry).
    static void Reset();

    // --- the game's side ---------------------------------------------------------------
    bool IsRewardedReady() const { return state_ == State::Ready; }
    // Plays the loaded rewarded ad for `placement`. With nothing loaded the attempt is only
    // counted: nothing plays and neither callback runs.
    void ShowRewarded(const std::string& placement, std::function<void()> onReward,
                      std::function<void()> onFailed);
    // Plays an interstitial unless one played less than interstitialGap seconds ago or an ad
    // is already playing; no callbacks.
    void ShowInterstitial();
    bool isPlaying() const { return kind_ != Kind::None; }

    // --- control (tests, the script driver) ----------------------------------------------
    // true: a rewarded ad is loaded now and reloads after each play; false: nothing loads.
    void SetFill(bool available);
    bool fill() const { return fill_; }
    // How the next ads end.
    void SetOutcome(Outcome outcome) { outcome_ = outcome; }
    Outcome outcome() const { return outcome_; }
    // What a script chose outlives a restart inside the process (the ad network does not
    // change because the game restarted): every new bundle starts from these presets.
    static void PresetFill(bool available);
    static void PresetOutcome(Outcome outcome);
    static void ClearPresets();

    // --- the overlay's side --------------------------------------------------------------
    Kind kind() const { return kind_; }
    State state() const { return state_; }
    const std::string& placement() const { return placement_; }
    // Seconds left on the countdown of the ad playing (0 when none).
    float remaining() const { return remaining_; }
    // The close control: before the countdown has run out the ad is abandoned (no reward);
    // after it, the ad ends with the chosen outcome.
    void Close();
    // With autoClose the ad ends by itself when its countdown runs out (headless). Without
    // it (the windowed overlay) the ad stays up, finished, until Close(). Either way the
    // callbacks run after the ad has left the screen.
    bool autoClose = true;
    bool finished() const { return finished_; }
    // Called after every change of state or kind (not for countdown ticks).
    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);

    // Advances the countdown and the loading; the frame loop calls it with unscaled time.
    void Tick(float unscaledDt);

    // Lengths in seconds.
    float rewardedLength = 5.0f;
    float interstitialLength = 3.0f;
    float loadDelay = 3.0f;
    float interstitialGap = 60.0f;

    // Counters for tests and scripts.
    int rewardedRequests = 0;   // every ShowRewarded call
    int rewardedShown = 0;      // calls that started playing
    int rewardedCompleted = 0;  // ended with the reward
    int interstitialsShown = 0;

  private:
    AdBundle();
    void EndAd(Outcome outcome);
    void Notify();

    State state_ = State::Loading;
    Kind kind_ = Kind::None;
    Outcome outcome_ = Outcome::Complete;
    bool fill_ = true;
    bool finished_ = false;
    std::string placement_;
    float remaining_ = 0.0f;
    float loadTimer_ = 0.0f;
    float sinceInterstitial_ = 1e9f;
    std::function<void()> onReward_;
    std::function<void()> onFailed_;
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextListener_ = 1;
};

}  // namespace engine
