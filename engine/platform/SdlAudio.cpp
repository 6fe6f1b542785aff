/*
 * Plays clips through SDL_mixer, and falls back to a silent device when SDL audio or the mixer
 * fails to open. Play turns a clip into a mixer chunk, cached under the clip's address until the
 * device is destroyed, takes an idle channel and records a new voice id against it. Stop,
 * SetVolume and IsPlaying find the channel again through that id, so the id of a finished sound
 * has no effect. The factory opens the mixer before it builds the device, and the device's
 * destructor closes it.
 */
#include "engine/platform/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Log.h"
#include "engine/audio/NullAudioDevice.h"

namespace engine {
namespace {

constexpr int kFirstChannels = 16;
constexpr int kMaxChannels = 64;

// A 16-bit PCM WAV image of the clip; SDL_mixer converts it to the device's format.
std::vector<uint8_t> WavImage(const AudioClip& clip) {
    const std::vector<int16_t> pcm = clip.ToInt16();
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * sizeof(int16_t));
    const uint16_t channels = static_cast<uint16_t>(clip.channels());
    const uint32_t rate = static_cast<uint32_t>(clip.sampleRate());
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    auto bytes = [&out](const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    };
    auto u32 = [&bytes](uint32_t v) {
        const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                              static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
        bytes(b, 4);
    };
    auto u16 = [&bytes](uint16_t v) {
        const uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
        bytes(b, 2);
    };
    bytes("RIFF", 4);
    // The RIFF size leaves out its own 8-byte tag and size field: 200 bytes of samples give 236
    // here and a 244-byte image.
    u32(36 + dataBytes);
    bytes("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(channels);
    u32(rate);
    u32(rate * channels * 2);
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    bytes("data", 4);
    u32(dataBytes);
    for (int16_t s : pcm) u16(static_cast<uint16_t>(s));
    return out;
}

// The flag lasts for the whole process, so a later failure is not logged even when its reason
// differs.
void WarnOnce(const std::string& why) {
    static bool warned = false;
    if (warned) return;
    warned = true;
    base::Log::Warning("No audio device (" + why + "); the game plays without sound");
}

class SdlAudioDevice final : public AudioDevice {
  public:
    // The index is the mixer channel number, so the size must match the count passed to
    // Mix_AllocateChannels; 0 marks a channel that has had no voice.
    SdlAudioDevice() : voiceOnChannel_(kFirstChannels, 0) {}

    ~SdlAudioDevice() override {
        // Playback stops first because the channels read from the chunks freed next, and chunks
        // are freed while the mixer is still open.
        Mix_HaltChannel(-1);
        for (auto& [clip, chunk] : chunks_) Mix_FreeChunk(chunk.chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool available() const override { return true; }

    VoiceId Play(const AudioClipPtr& clip, float volume, bool loop) override {
        Mix_Chunk* chunk = ChunkFor(clip);
        if (!chunk) return 0;
        const int ch = FreeChannel();
        if (ch < 0) return 0;
        // The volume goes on before the sound starts, so no sample plays at the old one.
        Mix_Volume(ch, ToMixVolume(volume));
        // The mixer counts repeats: -1 loops until halted, 0 plays once.
        if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) return 0;
        const VoiceId id = next_++;
        voiceOnChannel_[static_cast<size_t>(ch)] = id;
        return id;
    }

    void Stop(VoiceId voice) override {
        // The test matters: SDL_mixer takes channel -1 to mean all channels, so a stale voice
        // would silence everything.
        if (const int ch = ChannelOf(voice); ch >= 0) Mix_HaltChannel(ch);
    }

    void SetVolume(VoiceId voice, float volume) override {
        if (const int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, ToMixVolume(volume));
    }

    bool IsPlaying(VoiceId voice) const override { return ChannelOf(voice) >= 0; }

    void StopAll() override { Mix_HaltChannel(-1); }

  private:
    struct Chunk {
        AudioClipPtr clip;  // keeps the clip's address from being reused while cached
        Mix_Chunk* chunk = nullptr;
    };

    static int ToMixVolume(float v) {
        // Volumes outside 0 to 1 are clamped; with the mixer's maximum of 128, 0.5 becomes 64.
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }

    Mix_Chunk* ChunkFor(const AudioClipPtr& clip) {
        if (!clip || clip->frames() == 0) return nullptr;
        auto it = chunks_.find(clip.get());
        if (it != chunks_.end()) return it->second.chunk;
        const std::vector<uint8_t> wav = WavImage(*clip);
        SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
        // The 1 makes the mixer close rw, even on failure. The chunk holds its own converted
        // samples, so wav may go when this returns.
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) {
            base::Log::Warning("Could not prepare sound " + clip->name() + ": " + Mix_GetError());
            return nullptr;
        }
        chunks_[clip.get()] = Chunk{clip, chunk};
        return chunk;
    }

    int FreeChannel() {
        const int n = static_cast<int>(voiceOnChannel_.size());
        for (int ch = 0; ch < n; ++ch)
            if (!Mix_Playing(ch)) return ch;
        // The table doubles from 16 to 32 to 64; channel n is then the first new one and therefore
        // idle.
        if (n >= kMaxChannels) return -1;  // that many overlapping sounds: skip this one
        const int grown = std::min(kMaxChannels, n * 2);
        Mix_AllocateChannels(grown);
        voiceOnChannel_.resize(static_cast<size_t>(grown), 0);
        return n;
    }

    // The channel still playing that voice, or -1.
    int ChannelOf(VoiceId voice) const {
        if (voice == 0) return -1;
        // Reusing a channel overwrites its id, so an older voice is no longer found and cannot
        // control the newer sound.
        for (size_t ch = 0; ch < voiceOnChannel_.size(); ++ch)
            if (voiceOnChannel_[ch] == voice)
                return Mix_Playing(static_cast<int>(ch)) ? static_cast<int>(ch) : -1;
        return -1;
    }

    std::unordered_map<const AudioClip*, Chunk> chunks_;
    std::vector<VoiceId> voiceOnChannel_;
    VoiceId next_ = 1;
};

}  // namespace

std::unique_ptr<AudioDevice> CreateSdlAudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        WarnOnce(SDL_GetError());
        return std::make_unique<NullAudioDevice>();
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        WarnOnce(Mix_GetError());
        // Undoes the successful subsystem start, after the error text has been read.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<NullAudioDevice>();
    }
    Mix_AllocateChannels(kFirstChannels);
    return std::make_unique<SdlAudioDevice>();
}

}  // namespace engine
