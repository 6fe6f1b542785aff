/*
 * Simulates playback by recording each voice's start time and comparing its age with the clip's
 * length on the unscaled clock. Live voices sit in a map that Stop and StopAll remove them from,
 * while the history of starts only grows.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

VoiceId NullAudioDevice::Play(const AudioClipPtr& clip, float volume, bool loop) {
    if (!clip) return 0;
    const double now = Time::unscaledTime();
    // Drop voices that have run out, so the table stays small.
    std::erase_if(voices_, [now](const auto& kv) {
        const Voice& v = kv.second;
        return !v.loop && now - v.start >= v.clip->length();
    });
    // Numbers start at 1 and go up, so 0 stays free for "no voice" and a dropped voice's number
    // isn't reused.
    const VoiceId id = next_++;
    voices_[id] = Voice{clip, std::clamp(volume, 0.0f, 1.0f), loop, now};
    // The history keeps the starting volume; later SetVolume calls change only the live voice.
    history_.push_back({clip->name(), std::clamp(volume, 0.0f, 1.0f), loop, now});
    return id;
}

void NullAudioDevice::Stop(VoiceId voice) {
    voices_.erase(voice);
}

void NullAudioDevice::SetVolume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.volume = std::clamp(volume, 0.0f, 1.0f);
}

bool NullAudioDevice::IsPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    const Voice& v = it->second;
    // A 2 second clip started at 10 plays until just before 12; a loop plays until it is stopped.
    return v.loop || Time::unscaledTime() - v.start < v.clip->length();
}

void NullAudioDevice::StopAll() {
    voices_.clear();
}

int NullAudioDevice::PlayCount(const std::string& clip) const {
    return static_cast<int>(std::count_if(history_.begin(), history_.end(),
                                          [&](const Played& p) { return p.clip == clip; }));
}

float NullAudioDevice::VolumeOf(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : it->second.volume;
}

}  // namespace engine
