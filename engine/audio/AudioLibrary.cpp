/*
 * Keeps one process-wide map from sound name to a finished clip or a recipe for making it. Get
 * runs a recipe on first request and keeps the result, while Has and Names only look at the keys
 * and leave recipes unrun.
 */
#include "engine/audio/AudioLibrary.h"

#include <map>

#include "engine/audio/Synth.h"

namespace engine {
namespace {
struct Entry {
    AudioClipPtr clip;
    std::function<AudioClipPtr()> recipe;
};

std::map<std::string, Entry, std::less<>>& Entries() {
    static std::map<std::string, Entry, std::less<>> entries;
    return entries;
}
}  // namespace

void AudioLibrary::Register(AudioClipPtr clip) {
    if (!clip) return;
    const std::string name = clip->name();
    // Registering a name again replaces its entry. The name was copied out first because the clip
    // is moved here.
    Entries()[name] = Entry{std::move(clip), nullptr};
}

void AudioLibrary::Register(std::string name, std::function<AudioClipPtr()> recipe) {
    Entries()[std::move(name)] = Entry{nullptr, std::move(recipe)};
}

AudioClipPtr AudioLibrary::Get(std::string_view name) {
    auto& entries = Entries();
    auto it = entries.find(name);
    if (it == entries.end()) return nullptr;
    Entry& e = it->second;
    if (!e.clip && e.recipe) {
        e.clip = e.recipe();
        // The recipe is dropped even if it returned null, so that sound stays null until it is
        // registered again.
        e.recipe = nullptr;
    }
    return e.clip;
}

AudioClipPtr AudioLibrary::Load(std::string_view path) {
    constexpr std::string_view kPrefix = "Sound/";
    if (path.substr(0, kPrefix.size()) != kPrefix) return nullptr;
    return Get(path.substr(kPrefix.size()));
}

bool AudioLibrary::Has(std::string_view name) {
    return Entries().find(name) != Entries().end();
}

std::vector<std::string> AudioLibrary::Names() {
    std::vector<std::string> out;
    for (const auto& [name, e] : Entries()) out.push_back(name);
    return out;
}

void AudioLibrary::RegisterGameSounds() {
    auto add = [](const char* name, AudioClipPtr (*make)()) {
        // Names already taken are kept, so a clip registered beforehand overrides the built-in
        // sound.
        if (!Has(name)) Register(name, make);
    };
    add("click", &Synth::Click);
    add("cost", &Synth::Cost);
    add("up", &Synth::Up);
    add("coinGet", &Synth::CoinGet);
    add(kMusic, &Synth::Music);
}

void AudioLibrary::Reset() {
    Entries().clear();
}

}  // namespace engine
