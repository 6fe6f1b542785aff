#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/Synth.h"
#include "engine/core/EngineReset.h"
#include "engine/core/Loop.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

// Largest jump between neighbouring samples of one channel: clicks and harsh edges show up
// as big jumps.
float MaxStep(const AudioClip& c) {
    const auto& s = c.samples();
    const size_t ch = static_cast<size_t>(c.channels());
    float step = 0;
    for (size_t i = ch; i < s.size(); ++i) step = std::max(step, std::fabs(s[i] - s[i - ch]));
    return step;
}

// RMS of the first difference over the RMS: near 0 for low, soft tones, large for bright or
// noisy ones.
float Brightness(const AudioClip& c) {
    const auto& s = c.samples();
    const size_t ch = static_cast<size_t>(c.channels());
    double d = 0;
    for (size_t i = ch; i < s.size(); ++i)
        d += static_cast<double>(s[i] - s[i - ch]) * (s[i] - s[i - ch]);
    return static_cast<float>(std::sqrt(d / static_cast<double>(s.size())) / c.Rms());
}

TEST(SynthTest, GameSoundsAreAudibleSoftAndUnclipped) {
    struct Case {
        const char* name;
        float minLength, maxLength;
        int channels;
    };
    const Case cases[] = {
        {"click", 0.02f, 0.1f, 1},  {"cost", 0.4f, 1.0f, 1},  {"up", 0.4f, 1.0f, 1},
        {"coinGet", 0.4f, 1.0f, 1}, {"bgm", 30.0f, 60.0f, 2},
    };
    AudioLibrary::RegisterGameSounds();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioClipPtr clip = AudioLibrary::Get(c.name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_EQ(clip->sampleRate(), Synth::kSampleRate);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_GE(clip->length(), c.minLength);
        EXPECT_LE(clip->length(), c.maxLength);
        EXPECT_GT(clip->Peak(), 0.3f);  // clearly audible
        EXPECT_LE(clip->Peak(), 0.7f);  // headroom: never near clipping
        EXPECT_GT(clip->Rms(), 0.01f);
        EXPECT_LT(MaxStep(*clip), 0.35f);    // no clicks
        EXPECT_LT(Brightness(*clip), 0.4f);  // soft timbres: a square wave or noise is far above
        const auto pcm = clip->ToInt16();
        EXPECT_EQ(pcm.size(), clip->samples().size());
        if (c.channels == 1) {
            // One-shots start and end in silence.
            EXPECT_LT(std::fabs(clip->samples().front()), 0.01f);
            EXPECT_LT(std::fabs(clip->samples().back()), 0.01f);
        }
    }
}

TEST(SynthTest, MusicLoopsWithoutASeam) {
    AudioLibrary::RegisterGameSounds();
    AudioClipPtr music = AudioLibrary::Get(AudioLibrary::kMusic);
    ASSERT_TRUE(music);
    const auto& s = music->samples();
    const size_t n = s.size();
    const float interior = MaxStep(*music);
    for (size_t ch = 0; ch < 2; ++ch) {
        const float seam = std::fabs(s[ch] - s[n - 2 + ch]);
        EXPECT_LE(seam, interior) << "channel " << ch;
        EXPECT_GT(std::fabs(s[n - 2 + ch]) + std::fabs(s[ch]), 0.0f);  // the end is not silence
    }
    // Quieter and calmer than the effects: a gentle bed under the game.
    EXPECT_LT(Brightness(*music), Brightness(*Synth::CoinGet()));
    // Both channels carry sound and differ (pads and echoes are spread).
    double l = 0, r = 0, diff = 0;
    for (size_t i = 0; i + 1 < n; i += 2) {
        l += std::fabs(s[i]);
        r += std::fabs(s[i + 1]);
        diff += std::fabs(s[i] - s[i + 1]);
    }
    EXPECT_GT(l, 0);
    EXPECT_GT(r, 0);
    EXPECT_GT(diff, 0.05 * (l + r));
}

TEST(AudioLibraryTest, ClipsByNameAndPath) {
    AudioLibrary::Reset();
    EXPECT_EQ(AudioLibrary::Get("click"), nullptr);
    AudioLibrary::RegisterGameSounds();
    AudioClipPtr click = AudioLibrary::Get("click");
    ASSERT_TRUE(click);
    EXPECT_EQ(AudioLibrary::Get("click"), click);  // made once
    EXPECT_EQ(AudioLibrary::Load("Sound/click"), click);
    EXPECT_EQ(AudioLibrary::Load("Sound/missing"), nullptr);
    EXPECT_EQ(AudioLibrary::Load("Music/click"), nullptr);
    auto own = std::make_shared<AudioClip>("beep", 8000, 1, std::vector<float>(800, 0.1f));
    AudioLibrary::Register(own);
    EXPECT_EQ(AudioLibrary::Load("Sound/beep"), own);
    EXPECT_FLOAT_EQ(own->length(), 0.1f);
    const auto names = AudioLibrary::Names();
    EXPECT_NE(std::find(names.begin(), names.end(), "coinGet"), names.end());
}

class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetEngine(); }
    void TearDown() override { ResetEngine(); }
    static AudioClipPtr Tone(const char* name, float seconds) {
        return std::make_shared<AudioClip>(
            name, 1000, 1, std::vector<float>(static_cast<size_t>(seconds * 1000), 0.2f));
    }
    static void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) Loop::Get().RunFrame(dt);
    }
};

TEST_F(AudioSourceTest, MusicChannelLoopsAtItsVolume) {
    NullAudioDevice* dev = Audio::Null();
    ASSERT_NE(dev, nullptr);
    Node* bg = Node::Create("musicBg");
    auto* music = bg->AddComponent<AudioSource>();
    music->SetLoop(true);
    music->SetVolume(0.5f);
    music->SetClip(Tone("song", 1.0f));
    music->Play();
    ASSERT_EQ(dev->history().size(), 1u);
    EXPECT_EQ(dev->history()[0].clip, "song");
    EXPECT_TRUE(dev->history()[0].loop);
    EXPECT_FLOAT_EQ(dev->history()[0].volume, 0.5f);
    Frames(30, 0.1f);  // three lengths later it still plays
    EXPECT_TRUE(music->isPlaying());

    music->SetVolume(0);  // the music switch turned off
    EXPECT_FLOAT_EQ(dev->VolumeOf(music->mainVoice()), 0.0f);
    music->SetVolume(0.5f);
    music->SetMute(true);
    EXPECT_FLOAT_EQ(dev->VolumeOf(music->mainVoice()), 0.0f);
    music->SetMute(false);
    EXPECT_FLOAT_EQ(dev->VolumeOf(music->mainVoice()), 0.5f);

    music->Stop();
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioSourceTest, EffectsOverlapAndEnd) {
    NullAudioDevice* dev = Audio::Null();
    Node* go = Node::Create("soundGo");
    auto* fx = go->AddComponent<AudioSource>();
    const AudioClipPtr click = Tone("click", 0.25f);
    fx->PlayOneShot(click);
    Frames(1, 0.1f);
    fx->PlayOneShot(click, 0.5f);
    EXPECT_EQ(fx->playingOneShots(), 2);  // the second does not cut the first
    EXPECT_EQ(dev->PlayCount("click"), 2);
    EXPECT_FLOAT_EQ(dev->history()[1].volume, 0.5f);

    fx->SetVolume(0.0f);  // the sound switch: both voices go quiet at once
    Frames(2, 0.1f);
    EXPECT_EQ(fx->playingOneShots(), 1);  // the first has run its 0.25 s
    Frames(2, 0.1f);
    EXPECT_EQ(fx->playingOneShots(), 0);

    // A disabled source plays nothing; disabling stops what plays.
    fx->SetVolume(1.0f);
    fx->PlayOneShot(click);
    EXPECT_EQ(fx->playingOneShots(), 1);
    fx->SetEnabled(false);
    EXPECT_EQ(fx->playingOneShots(), 0);
    fx->PlayOneShot(click);
    EXPECT_EQ(dev->PlayCount("click"), 3);
    fx->PlayOneShot(nullptr);
    EXPECT_EQ(dev->history().size(), 3u);
}

TEST_F(AudioSourceTest, TeardownStartsAFreshHistory) {
    Node* go = Node::Create("soundGo");
    go->AddComponent<AudioSource>()->PlayOneShot(Tone("up", 0.2f));
    EXPECT_EQ(Audio::Null()->PlayCount("up"), 1);
    ResetEngine();
    EXPECT_EQ(Audio::Null()->PlayCount("up"), 0);
}

}  // namespace
