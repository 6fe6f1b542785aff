#pragma once
// The two audio channels of the game: looping music and overlapping sound effects, with a
// short per-sound cooldown so that a double press plays once.
#include <string>
#include <unordered_map>

#include "frame/Singleton.h"

class SoundMgr : public SceneSingleton<SoundMgr> {
public:
    float playCD = 0.1f;

    void PlaySound(const std::string& name);
    void PlayMusic(const std::string& name);
    float GetMusicLength() const;
    void SetMusicVol(float vol, bool close);
    void SetSoundVo(float vol, bool close);

    float musicVolume() const { return musicVolume_; }
    float soundVolume() const { return soundVolume_; }
    // Sounds started so far, by name (tests and scripts).
    int PlayedCount(const std::string& name) const;

protected:
    void Awake() override;

private:
    std::unordered_map<std::string, double> playRecord;
    std::unordered_map<std::string, int> playedCount_;
    float musicVolume_ = 0.5f;
    float soundVolume_ = 1.0f;
    std::string music_;
};
