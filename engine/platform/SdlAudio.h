#pragma once
// The desktop audio device: SDL_mixer mixes the voices on its own audio thread. The app
// installs it at start-up:
//   engine::Audio::SetDevice(engine::CreateSdlAudioDevice());
// Without a sound device (a headless machine, a missing driver) it logs one warning and
// hands back a silent NullAudioDevice, so the game plays on without sound.
#include <memory>

#include "engine/audio/AudioDevice.h"

namespace engine {

std::unique_ptr<AudioDevice> CreateSdlAudioDevice();

}  // namespace engine
