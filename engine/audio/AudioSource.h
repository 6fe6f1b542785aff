#pragma once
// A player on a node: one main voice (Play / Stop, looping for music) plus any number of
// overlapping one-shots (PlayOneShot, for effects). Changing the volume or muting applies
// to the voices already playing. A source that is disabled or destroyed goes quiet.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource : public Component {
  public:
    const AudioClipPtr& clip() const { return clip_; }
    void SetClip(AudioClipPtr clip) { clip_ = std::move(clip); }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    void SetVolume(float volume);
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    // Starts `clip` from the beginning (the previous main voice stops). Ignored while the
    // source is not active and enabled.
    void Play();
    // Stops the main voice and every one-shot.
    void Stop();
    // Plays `clip` once over whatever is already playing, at volume × volumeScale.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);

    bool isPlaying() const;  // the main voice
    int playingOneShots() const;
    VoiceId mainVoice() const { return main_; }

  protected:
    void OnDisable() override;

  private:
    float Effective(float scale) const;
    void Prune();

    struct Shot {
        VoiceId voice;
        float scale;
    };
    AudioClipPtr clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool mute_ = false;
    VoiceId main_ = 0;
    std::vector<Shot> shots_;
};

}  // namespace engine
