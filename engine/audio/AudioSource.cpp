/*
 * Plays sounds through the shared audio device and remembers the voice numbers it started, so that
 * volume, mute and stop can reach them later. The main voice has one number; one-shots sit in a
 * list with their own scales, pruned when another starts or the volume changes.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"

namespace engine {

float AudioSource::Effective(float scale) const {
    // With volume 0.5 and scale 0.5 a voice plays at 0.25; a larger scale can't push it past full
    // volume.
    return mute_ ? 0.0f : std::clamp(volume_ * scale, 0.0f, 1.0f);
}

void AudioSource::Prune() {
    AudioDevice& d = Audio::Device();
    std::erase_if(shots_, [&d](const Shot& s) { return !d.IsPlaying(s.voice); });
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioDevice& d = Audio::Device();
    if (main_) d.SetVolume(main_, Effective(1.0f));
    Prune();
    for (const Shot& s : shots_) d.SetVolume(s.voice, Effective(s.scale));
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    // Setting the same volume again sends the new effective level to the live voices. volume_
    // itself is kept, so unmuting restores it.
    SetVolume(volume_);
}

void AudioSource::Play() {
    if (!clip_ || !isActiveAndEnabled()) return;
    AudioDevice& d = Audio::Device();
    if (main_) d.Stop(main_);
    main_ = d.Play(clip_, Effective(1.0f), loop_);
}

void AudioSource::Stop() {
    AudioDevice& d = Audio::Device();
    if (main_) d.Stop(main_);
    main_ = 0;
    for (const Shot& s : shots_) d.Stop(s.voice);
    shots_.clear();
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip || !isActiveAndEnabled()) return;
    Prune();
    const VoiceId v = Audio::Device().Play(clip, Effective(volumeScale), false);
    // Voice 0 means nothing started, so there is nothing to track.
    if (v) shots_.push_back({v, volumeScale});
}

bool AudioSource::isPlaying() const {
    return main_ && Audio::Device().IsPlaying(main_);
}

int AudioSource::playingOneShots() const {
    AudioDevice& d = Audio::Device();
    return static_cast<int>(std::count_if(shots_.begin(), shots_.end(),
                                          [&d](const Shot& s) { return d.IsPlaying(s.voice); }));
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
