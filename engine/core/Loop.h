#pragma once
// The frame driver: poll input -> fixed steps -> Update -> routines -> LateUpdate ->
// tweens -> render -> deferred destruction. Subsystems hook into the phases they need.
#include <functional>
#include <vector>

namespace engine {

class Loop {
public:
    enum class Phase { Input, FixedStep, Tweens, Render, EndOfFrame };

    static Loop& Get();
    void AddPhase(Phase phase, std::function<void()> fn);

    // One frame of `unscaledDt` seconds of real time.
    void RunFrame(float unscaledDt);

    // Application events: focus lost / gained; quit = focus lost, then quit.
    void Focus(bool focus);
    void Quit();
    bool focused() const { return focused_; }
    bool quitRequested() const { return quitRequested_; }

    static void Reset();

private:
    std::vector<std::pair<Phase, std::function<void()>>> hooks_;
    bool focused_ = true;
    bool quitRequested_ = false;
    void Run(Phase phase);
};

}  // namespace engine
