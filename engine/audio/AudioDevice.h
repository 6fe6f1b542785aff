#pragma once
// Where sounds are heard. The engine talks to this interface only: the headless build uses
// NullAudioDevice, the desktop build the SDL_mixer device (engine/platform/SdlAudio.h).
// Voices are numbered; a number stays unique for the device's lifetime, so asking about a
// finished voice is safe.
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = uint64_t;  // 0 = no voice

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    // True when a real output plays the sound.
    virtual bool available() const = 0;
    // Starts the clip at `volume` (0..1); loop = until stopped. Returns 0 when nothing plays.
    virtual VoiceId Play(const AudioClipPtr& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void StopAll() = 0;
};

}  // namespace engine
