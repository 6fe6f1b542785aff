#pragma once
// The game's sounds, made by code at start-up (see AudioLibrary::RegisterGameSounds):
// soft sine-based tones with short attacks and smooth decays, normalised well below full
// scale. The music is a calm 48-second pentatonic piece (pads, a soft bass and a bell
// melody with echoes) rendered on a circular buffer, so its end flows into its start.
#include "engine/audio/AudioClip.h"

namespace engine {

class Synth {
  public:
    static constexpr int kSampleRate = 44100;

    static AudioClipPtr Click();    // short soft tick
    static AudioClipPtr Cost();     // two-note coin chime
    static AudioClipPtr Up();       // rising arpeggio
    static AudioClipPtr CoinGet();  // sparkle of high bells
    static AudioClipPtr Music();    // the looping track, stereo
};

}  // namespace engine
