#include "ui/settings/SoundMgr.h"

#include "engine/core/Time.h"

// The channels themselves arrive with the audio module; until then this keeps the
// bookkeeping (cooldown, volumes, counts) that the game's rules depend on.
void SoundMgr::Awake() {
    if (!ClaimInstance()) return;
    engine::Node::Create("musicBg", node());
    engine::Node::Create("soundGo", node());
}

void SoundMgr::PlaySound(const std::string& name) {
    const double now = engine::Time::time();
    auto it = playRecord.find(name);
    if (it != playRecord.end() && now - it->second < playCD) return;
    playRecord[name] = now;
    ++playedCount_[name];
}

void SoundMgr::PlayMusic(const std::string& name) { music_ = name; }
float SoundMgr::GetMusicLength() const { return 0.0f; }
void SoundMgr::SetMusicVol(float vol, bool close) { musicVolume_ = close ? 0.0f : vol; }
void SoundMgr::SetSoundVo(float vol, bool close) { soundVolume_ = close ? 0.0f : vol; }

int SoundMgr::PlayedCount(const std::string& name) const {
    auto it = playedCount_.find(name);
    return it == playedCount_.end() ? 0 : it->second;
}
