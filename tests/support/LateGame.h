#pragma once
// The played late-game save (tests/fixtures/late_factory.store) running in this process:
// a fresh data directory holding the save, the whole game booted on it with its wall clock
// at the moment the save was left, played until the main screen is up and then long enough
// for every floor to be throwing and the chute to be full.
//
//   LateGame game;
//   if (!game.Start(error)) ...;
//   game.Frame();   // one 1/60 s frame of play
#include <memory>
#include <string>

class GameApp;

class LateGame {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    LateGame();
    ~LateGame();
    LateGame(const LateGame&) = delete;
    LateGame& operator=(const LateGame&) = delete;

    // False with the reason in `error` (no fixture, no main screen within 30 s of play).
    bool Start(std::string& error, float warmSeconds = 30.0f);
    void Frame();
    void Play(float seconds);
    // Quits the game and removes its data directory (also on destruction).
    void Stop();

    // Products on the current factory's chute.
    int OnChute() const;

  private:
    std::unique_ptr<GameApp> app_;
    std::string dataDir_;
};
