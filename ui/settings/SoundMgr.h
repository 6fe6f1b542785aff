#pragma once
// The two audio channels of the game: looping music on the child "musicBg" and
// overlapping sound effects on the child "soundGo", with a short per-sound cooldown (game
// time) so that a double press plays once. The effect and music switches work only
// through the channels' volumes.
//
//   SoundMgr::Instance().PlaySound("click");
//   SoundMgr::Instance().PlayMusic(engine::AudioLibrary::kMusic);
#include <string>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "frame/Singleton.h"

namespace engine {
class AudioSource;
}

class SoundMgr : public SceneSingleton<SoundMgr> {
  public:
    engine::AudioSource* soundSource = nullptr;  // effects, on "soundGo"
    engine::AudioSource* bgSource = nullptr;     // music, looping, on "musicBg"
    float playCD = 0.1f;

    void PlaySound(const std::string& _name);
    void PlayMusic(const std::string& _name);
    float GetMusicLength() const;
    void SetMusicVol(float vol, bool close);
    void SetSoundVo(float vol, bool close);

    float musicVolume() const;
    float soundVolume() const;
    // Sounds started so far, by name (tests and scripts).
    int PlayedCount(const std::string& name) const;

  protected:
    void Awake() override;

  private:
    std::unordered_map<std::string, double> playRecord;
    std::unordered_map<std::string, int> playedCount_;
    // Volumes asked for before the channels exist (Awake not run yet) are kept here.
    float musicVolume_ = 0.5f;
    float soundVolume_ = 1.0f;
};
