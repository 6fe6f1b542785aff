#include "engine/audio/Audio.h"

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Lifetime.h"

namespace engine {
namespace {
std::unique_ptr<AudioDevice>& Slot() {
    static std::unique_ptr<AudioDevice> device;
    return device;
}
}  // namespace

AudioDevice& Audio::Device() {
    auto& d = Slot();
    if (!d) {
        d = std::make_unique<NullAudioDevice>();
        // A game torn down by a test leaves no history behind; a real device is the app's.
        Lifetime::AtTeardown([] {
            auto& slot = Slot();
            if (dynamic_cast<NullAudioDevice*>(slot.get())) slot.reset();
        });
    }
    return *d;
}

void Audio::SetDevice(std::unique_ptr<AudioDevice> device) {
    if (Slot()) Slot()->StopAll();
    Slot() = std::move(device);
}

NullAudioDevice* Audio::Null() {
    return dynamic_cast<NullAudioDevice*>(&Device());
}

void Audio::Reset() {
    auto& d = Slot();
    if (d) d->StopAll();
    // A real device stays (it owns the sound card); a null one starts a fresh history.
    if (!d || dynamic_cast<NullAudioDevice*>(d.get())) d = std::make_unique<NullAudioDevice>();
}

}  // namespace engine
