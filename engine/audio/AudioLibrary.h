#pragma once
// Sound clips by name, and by the game's resource path "Sound/<name>". Clips may be
// registered ready-made or as a recipe that runs on first use, so start-up pays only for
// the sounds the session asks for; a kept recipe's clip also goes to the cache folder
// (base::MadeCache), so that later runs load it instead of making it again. The game's
// own sounds come from RegisterGameSounds: "click", "cost", "up", "coinGet" and the
// looping music "bgm" (see Synth), all kept.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioLibrary {
  public:
    static void Register(AudioClipPtr clip);
    static void Register(std::string name, std::function<AudioClipPtr()> recipe);
    static void RegisterKept(std::string name, std::function<AudioClipPtr()> recipe);
    // The clip of that name (made now if it has a recipe); null when unknown.
    static AudioClipPtr Get(std::string_view name);
    // "Sound/click" → Get("click"); other prefixes find nothing.
    static AudioClipPtr Load(std::string_view path);
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();

    // The game's synthesised sounds (made lazily; calling again changes nothing).
    static void RegisterGameSounds();
    static constexpr const char* kMusic = "bgm";

    static void Reset();  // tests
};

}  // namespace engine
