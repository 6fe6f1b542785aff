// What the game makes for itself, kept in the cache folder: a later run copies a painted
// sprite and loads a synthesised sound instead of making them again, with the very same
// pixels and samples; sprites with text, looks registered again and damaged entries are
// made afresh.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "base/Log.h"
#include "base/MadeCache.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/ui/Painter.h"
#include "engine/ui/SpriteAtlas.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Imitates two runs of the game within one process by emptying the sprite atlases and the audio
// library while the cache folder stays on disk. Whatever the second run gets without calling its
// recipe must have come from that folder, so the tests count calls to the paint and sound
// functions. They also compare the results byte for byte and sample for sample. SetUp opens an
// empty folder before anything is registered, and TearDown drops the loaded art and closes the
// cache before it deletes the files.
class KeptArtTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        root_ = fs::temp_directory_path() /
                ("brightmill-kept-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        ASSERT_TRUE(base::MadeCache::Open(root_.string()));
        base::Log::SetEcho(false);
        // The damage test searches the log for a warning, so it must start without messages from
        // earlier tests.
        base::Log::Clear();
        SpriteAtlas::ResetAll();
        AudioLibrary::Reset();
    }
    void TearDown() override {
        SpriteAtlas::ResetAll();
        AudioLibrary::Reset();
        base::MadeCache::Close();
        fs::remove_all(root_);
    }
    // The sprite's pixels, row by row.
    static std::vector<uint8_t> Pixels(const Sprite& s) {
        const Image& page = *s.texture;
        // Adding 0.5 rounds to the nearest pixel. A product such as 39.9999 would otherwise be cut
        // to 39 and shift the whole copy by one.
        const int x = static_cast<int>(s.uvMin.x * page.width + 0.5f);
        const int y = static_cast<int>(s.uvMin.y * page.height + 0.5f);
        const int w = static_cast<int>(s.size.x), h = static_cast<int>(s.size.y);
        // Rows are copied one at a time because the sprite is part of a wider page. At four bytes
        // a pixel, a 40 by 32 sprite gives 5120 bytes.
        std::vector<uint8_t> out;
        for (int row = 0; row < h; ++row)
            out.insert(out.end(), page.At(x, y + row), page.At(x, y + row) + w * 4);
        return out;
    }
    fs::path root_;
};

void Badge(Painter& p) {
    p.FillCircle(
        {20, 16}, 14,
        Paint::Linear({0, 0}, glm::vec4(1, 0.5f, 0, 1), {0, 32}, glm::vec4(0.2f, 0.1f, 0.9f, 1)));
}

TEST_F(KeptArtTest, ALaterRunCopiesAPaintedSpriteUnlessItsLookDependsOnMoreThanTheCode) {
    const struct {
        const char* name;
        bool registerTwice;  // a second look under the same name
        bool withText;
        int paintsInTheLaterRun;
    } cases[] = {
        {"a plain sprite", false, false, 0},
        {"a sprite with text", false, true, 1},
        {"a look registered again", true, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases use the name "badge" at the same size, so an entry kept by an earlier case
        // could stand in for the first painting here.
        fs::remove_all(root_);  // each case is a program of its own
        ASSERT_TRUE(base::MadeCache::Open(root_.string()));
        int paints = 0;
        auto paint = [&](Painter& p) {
            ++paints;
            Badge(p);
            if (c.withText) p.DrawText("AD", {4, 4}, {36, 28}, 14, glm::vec4(1));
        };
        auto run = [&] {
            SpriteAtlas::ResetAll();
            SpriteAtlas& atlas = SpriteAtlas::GetOrCreate("Kept");
            // The blank look is replaced by the next line before the sprite is asked for. It does
            // not touch the counter, so paints counts the second look alone.
            if (c.registerTwice) atlas.Register("badge", 40, 32, [](Painter& p) { p.Clear(); });
            atlas.Register("badge", 40, 32, paint);
            const Sprite* s = atlas.GetSprite("badge");
            // A missing sprite gives an empty vector, which fails the size check below instead of
            // reading through a null pointer.
            return s && s->texture ? Pixels(*s) : std::vector<uint8_t>();
        };
        const std::vector<uint8_t> first = run();
        ASSERT_EQ(paints, 1);
        ASSERT_EQ(first.size(), 40u * 32u * 4u);
        paints = 0;
        EXPECT_EQ(run(), first) << "the same pixels";
        EXPECT_EQ(paints, c.paintsInTheLaterRun);
    }
}

TEST_F(KeptArtTest, ADamagedSpriteEntryIsPaintedAgainAndKeptWhole) {
    int paints = 0;
    auto run = [&] {
        SpriteAtlas::ResetAll();
        SpriteAtlas& atlas = SpriteAtlas::GetOrCreate("Kept");
        atlas.Register("badge", 40, 32, [&](Painter& p) {
            ++paints;
            Badge(p);
        });
        return Pixels(*atlas.GetSprite("badge"));
    };
    const std::vector<uint8_t> first = run();
    // Each file keeps its name but loses its second half, so the entry is still found and has to
    // be recognised as incomplete.
    for (const auto& e : fs::directory_iterator(base::MadeCache::Folder()))
        fs::resize_file(e.path(), fs::file_size(e.path()) / 2);
    EXPECT_EQ(run(), first);
    // One painting from the first run and one after the damage; the run that follows must add
    // none.
    EXPECT_EQ(paints, 2);
    EXPECT_TRUE(base::Log::Contains(base::LogLevel::Warning, "is damaged"));
    EXPECT_EQ(run(), first);
    EXPECT_EQ(paints, 2) << "the entry was written again whole";
}

TEST_F(KeptArtTest, AKeptSoundIsMadeOnceAndLoadedWithTheSameSamples) {
    int made = 0;
    auto recipe = [&] {
        ++made;
        // Two channels of 4410 samples make 0.1 seconds at 44100. The values climb from 0 to 0.996
        // and start over, so shifted samples would not match.
        std::vector<float> samples(2 * 4410);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = 0.001f * static_cast<float>(i % 997);
        return std::make_shared<AudioClip>("chime", 44100, 2, std::move(samples));
    };
    AudioLibrary::RegisterKept("chime", recipe);
    const AudioClipPtr first = AudioLibrary::Get("chime");
    ASSERT_TRUE(first);
    EXPECT_EQ(made, 1);

    AudioLibrary::Reset();  // a later run
    AudioLibrary::RegisterKept("chime", recipe);
    const AudioClipPtr later = AudioLibrary::Get("chime");
    ASSERT_TRUE(later);
    EXPECT_EQ(made, 1) << "loaded, not made";
    EXPECT_EQ(later->name(), "chime");
    EXPECT_EQ(later->sampleRate(), 44100);
    EXPECT_EQ(later->channels(), 2);
    // Compared exactly, so the samples must be kept without any loss of precision.
    EXPECT_EQ(later->samples(), first->samples());

    // The entry is still on disk, but with the cache closed the recipe has to run a second time.
    base::MadeCache::Close();  // no cache folder: made every time
    AudioLibrary::Reset();
    AudioLibrary::RegisterKept("chime", recipe);
    EXPECT_TRUE(AudioLibrary::Get("chime"));
    EXPECT_EQ(made, 2);
}

}  // namespace
