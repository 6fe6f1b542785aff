#pragma once
// The silent device of headless runs and tests. It keeps the voices' timing (from the
// engine's unscaled time, so a clip "plays" for its length) and remembers every start, so
// that tests can check what was played.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class NullAudioDevice : public AudioDevice {
  public:
    struct Played {
        std::string clip;
        float volume = 0;
        bool loop = false;
        double time = 0;  // unscaled engine time of the start
    };

    bool available() const override { return false; }
    VoiceId Play(const AudioClipPtr& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void StopAll() override;

    const std::vector<Played>& history() const { return history_; }
    int PlayCount(const std::string& clip) const;
    // Current volume of a voice (0 when unknown).
    float VolumeOf(VoiceId voice) const;

  private:
    struct Voice {
        AudioClipPtr clip;
        float volume = 0;
        bool loop = false;
        double start = 0;
    };
    std::unordered_map<VoiceId, Voice> voices_;
    std::vector<Played> history_;
    VoiceId next_ = 1;
};

}  // namespace engine
