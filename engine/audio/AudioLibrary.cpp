/*
 * Keeps one process-wide table from a name to either a finished clip or the recipe that makes it.
 * Registering only fills the table; Get runs a recipe on the first request and replaces it with
 * its result, so later callers share one clip. RegisterKept wraps a recipe in a function that
 * tries the stored bytes first and falls back to the recipe.
 */
#include "engine/audio/AudioLibrary.h"

#include <cstring>
#include <map>

#include "base/MadeCache.h"
#include "engine/audio/Synth.h"

namespace engine {
namespace {
struct Entry {
    AudioClipPtr clip;
    std::function<AudioClipPtr()> recipe;
};

// std::less<> lets find take a string_view without building a string first.
std::map<std::string, Entry, std::less<>>& Entries() {
    static std::map<std::string, Entry, std::less<>> entries;
    return entries;
}

// A kept clip: sample rate and channels (32 bits each), then the samples as they are in
// memory.
std::string ClipBytes(const AudioClip& clip) {
    const int32_t head[2] = {clip.sampleRate(), clip.channels()};
    const std::vector<float>& samples = clip.samples();
    std::string out(sizeof(head) + samples.size() * sizeof(float), '\0');
    std::memcpy(out.data(), head, sizeof(head));
    if (!samples.empty())
        std::memcpy(out.data() + sizeof(head), samples.data(), samples.size() * sizeof(float));
    return out;
}

// Returns null for bytes that cannot be a clip, which makes RegisterKept run the recipe instead.
// After the 8-byte head the rest must be whole 4-byte floats: 20 bytes give 3 samples, 18 are
// refused.
AudioClipPtr ClipFromBytes(std::string name, const std::string& bytes) {
    int32_t head[2] = {0, 0};
    if (bytes.size() < sizeof(head) || (bytes.size() - sizeof(head)) % sizeof(float) != 0)
        return nullptr;
    std::memcpy(head, bytes.data(), sizeof(head));
    if (head[0] <= 0 || head[1] < 1 || head[1] > 2) return nullptr;
    std::vector<float> samples((bytes.size() - sizeof(head)) / sizeof(float));
    if (!samples.empty())
        std::memcpy(samples.data(), bytes.data() + sizeof(head), samples.size() * sizeof(float));
    return std::make_shared<AudioClip>(std::move(name), head[0], head[1], std::move(samples));
}
}  // namespace

void AudioLibrary::Register(AudioClipPtr clip) {
    if (!clip) return;
    // Copied out first, because the next line moves the clip away before the map is indexed.
    const std::string name = clip->name();
    Entries()[name] = Entry{std::move(clip), nullptr};
}

void AudioLibrary::Register(std::string name, std::function<AudioClipPtr()> recipe) {
    Entries()[std::move(name)] = Entry{nullptr, std::move(recipe)};
}

void AudioLibrary::RegisterKept(std::string name, std::function<AudioClipPtr()> recipe) {
    std::string id = "sound/" + name;
    // The name is copied into both the argument and the capture, since the order in which the two
    // are evaluated is not fixed.
    Register(name, [name, id = std::move(id), recipe = std::move(recipe)]() -> AudioClipPtr {
        if (const auto bytes = base::MadeCache::Load(id))
            if (AudioClipPtr clip = ClipFromBytes(name, *bytes)) return clip;
        AudioClipPtr clip = recipe ? recipe() : nullptr;
        if (clip) base::MadeCache::Store(id, ClipBytes(*clip));
        return clip;
    });
}

AudioClipPtr AudioLibrary::Get(std::string_view name) {
    auto& entries = Entries();
    auto it = entries.find(name);
    if (it == entries.end()) return nullptr;
    Entry& e = it->second;
    if (!e.clip && e.recipe) {
        e.clip = e.recipe();
        // Dropped even when it returned null, so a failed recipe is not run again until the name
        // is registered anew.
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
        // A sound already registered under the name stays, as does a clip already made.
        if (!Has(name)) RegisterKept(name, make);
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
