#pragma once
// The process's audio device. Until the application installs one, a NullAudioDevice plays
// silently (headless runs and tests). The desktop app installs the SDL device at start-up:
//   engine::Audio::SetDevice(engine::CreateSdlAudioDevice());
#include <memory>

#include "engine/audio/AudioDevice.h"

namespace engine {

class Audio {
  public:
    static AudioDevice& Device();
    static void SetDevice(std::unique_ptr<AudioDevice> device);
    // The null device in use, or null when a real device is installed (tests).
    static class NullAudioDevice* Null();
    // Stops everything and goes back to a fresh null device (tests).
    static void Reset();
};

}  // namespace engine
