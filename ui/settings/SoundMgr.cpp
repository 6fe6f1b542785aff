/*
 * Awake finds or creates a child node for each channel, and the play methods then send clips
 * loaded by name to the matching source. Volumes are stored as well as applied, so those set
 * before Awake take effect when it runs. Play requests made that early are dropped, not queued.
 */
#include "ui/settings/SoundMgr.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "refdata/LocalAssetMgr.h"

void SoundMgr::Awake() {
    if (!ClaimInstance()) return;
    engine::Node* music = node()->Find("musicBg");
    if (!music) music = engine::Node::Create("musicBg", node());
    bgSource = music->GetOrAddComponent<engine::AudioSource>();
    bgSource->SetLoop(true);
    bgSource->SetVolume(musicVolume_);
    engine::Node* sound = node()->Find("soundGo");
    if (!sound) sound = engine::Node::Create("soundGo", node());
    soundSource = sound->GetOrAddComponent<engine::AudioSource>();
    soundSource->SetVolume(soundVolume_);
}

void SoundMgr::PlaySound(const std::string& _name) {
    const double now = engine::Time::time();
    auto it = playRecord.find(_name);
    // A refused call leaves the recorded time alone, so rapid repeats still get through: with
    // playCD at 0.1, after a play at 2.00 a call at 2.05 is dropped and one at 2.12 plays.
    if (it != playRecord.end() && now - it->second < playCD) return;
    playRecord[_name] = now;
    engine::AudioClipPtr clip = LocalAssetMgr::Instance().Load_Music(_name);
    if (!clip || !soundSource) return;
    soundSource->PlayOneShot(clip);
    // Calls stopped by the cooldown or a missing clip are not counted.
    ++playedCount_[_name];
}

void SoundMgr::PlayMusic(const std::string& _name) {
    engine::AudioClipPtr clip = LocalAssetMgr::Instance().Load_Music(_name);
    if (!clip || !bgSource) return;
    bgSource->SetClip(std::move(clip));
    bgSource->Play();
}

float SoundMgr::GetMusicLength() const {
    return bgSource && bgSource->clip() ? bgSource->clip()->length() : 0.0f;
}

void SoundMgr::SetMusicVol(float vol, bool close) {
    // Closing overwrites the stored level with 0, so reopening must pass the wanted volume again.
    musicVolume_ = close ? 0.0f : vol;
    if (bgSource) bgSource->SetVolume(musicVolume_);
}

void SoundMgr::SetSoundVo(float vol, bool close) {
    soundVolume_ = close ? 0.0f : vol;
    if (soundSource) soundSource->SetVolume(soundVolume_);
}

float SoundMgr::musicVolume() const {
    return bgSource ? bgSource->volume() : musicVolume_;
}
float SoundMgr::soundVolume() const {
    return soundSource ? soundSource->volume() : soundVolume_;
}

int SoundMgr::PlayedCount(const std::string& name) const {
    auto it = playedCount_.find(name);
    return it == playedCount_.end() ? 0 : it->second;
}
