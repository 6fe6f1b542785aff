// The cache of what the program makes for itself: entries survive a new run of the same
// build, every kind of damage is noticed (and logged) rather than served, and old builds'
// folders are removed beyond the most recent eight.
#include "base/MadeCache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "base/Log.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a root folder of its own, named by process and test, around a cache whose state
// is static and so shared by the tests of one process.
class MadeCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("brightmill-made-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The root is removed and not made again, so Open has to cope with a root that does not
        // exist yet.
        fs::remove_all(root_);
        base::Log::SetEcho(false);
        base::Log::Clear();
    }
    void TearDown() override {
        // An open cache would carry over into the next test; ClosedItKeepsNothing starts by
        // asserting that it is closed.
        base::MadeCache::Close();
        fs::remove_all(root_);
    }
    // The one entry file of the build folder.
    fs::path OnlyEntry() const {
        fs::path found;
        // With several files the last one listed wins, in an order the file system chooses, so
        // callers use this while just one entry is stored.
        for (const auto& e : fs::directory_iterator(base::MadeCache::Folder())) found = e.path();
        return found;
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Write(const fs::path& p, const std::string& bytes) {
        // The stream is a temporary: it flushes and closes at the end of the statement, so the
        // next read sees all the bytes.
        std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
    }
    fs::path root_;
};

TEST_F(MadeCacheTest, ClosedItKeepsNothing) {
    ASSERT_FALSE(base::MadeCache::IsOpen());
    base::MadeCache::Store("sound/bgm", "samples");
    EXPECT_FALSE(base::MadeCache::Load("sound/bgm"));
    EXPECT_FALSE(fs::exists(root_));
}

TEST_F(MadeCacheTest, EntriesComeBackInALaterRunOfTheSameBuild) {
    ASSERT_TRUE(base::MadeCache::Open(root_.string()));
    EXPECT_EQ(fs::path(base::MadeCache::Folder()).filename(), base::MadeCache::BuildId());
    const std::string big(3'000'001, '\x7f');
    base::MadeCache::Store("sound/bgm", big);
    // The explicit length 3 keeps the leading zero byte; built from the bare literal, the string
    // would end there and be empty.
    base::MadeCache::Store("sprite/UI/coin/64x64", std::string("\0\1\2", 3));
    base::MadeCache::Store("empty", "");
    base::MadeCache::Close();
    EXPECT_FALSE(base::MadeCache::Load("sound/bgm")) << "closed again";

    ASSERT_TRUE(base::MadeCache::Open(root_.string()));
    EXPECT_EQ(base::MadeCache::Load("sound/bgm"), big);
    EXPECT_EQ(base::MadeCache::Load("sprite/UI/coin/64x64"), std::string("\0\1\2", 3));
    // An entry of no bytes is still a hit: the result must hold a value equal to the empty string,
    // while a miss tests false.
    EXPECT_EQ(base::MadeCache::Load("empty"), std::string());
    EXPECT_FALSE(base::MadeCache::Load("sprite/UI/coin/32x32")) << "never made";
    EXPECT_FALSE(base::Log::Contains("damaged"));
}

TEST_F(MadeCacheTest, ADamagedEntryIsLoggedIgnoredAndMadeAgain) {
    const struct {
        const char* name;
        // Gets the bytes of the stored file and returns those to put in its place.
        std::function<std::string(std::string)> damage;
    } cases[] = {
        {"empty file", [](std::string) { return std::string(); }},
        {"cut in the header", [](std::string f) { return f.substr(0, 12); }},
        {"cut in the payload", [](std::string f) { return f.substr(0, f.size() - 100); }},
        {"a byte longer", [](std::string f) { return f + '!'; }},
        {"a payload bit flipped",
         [](std::string f) {
             // Flips a single bit and keeps the length, so comparing sizes cannot notice it.
             f[f.size() - 7] ^= 0x10;
             return f;
         }},
        {"not an entry",
         [](std::string f) {
             f[0] = 'X';
             return f;
         }},
        {"a huge id length",
         [](std::string f) {
             // As the case's name has it, this byte belongs to the id's length. The huge value
             // must end in a logged miss like the other cases, not in a read beyond the file.
             f[15] = '\x7f';
             return f;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root_);
        // A warning left from the round before would satisfy this round's check for "is damaged".
        base::Log::Clear();
        ASSERT_TRUE(base::MadeCache::Open(root_.string()));
        const std::string payload(5000, 'p');
        base::MadeCache::Store("sprite/UI/panel/96x96", payload);
        const fs::path file = OnlyEntry();
        Write(file, c.damage(Read(file)));
        EXPECT_FALSE(base::MadeCache::Load("sprite/UI/panel/96x96"));
        EXPECT_TRUE(base::Log::Contains(base::LogLevel::Warning, "is damaged"));
        // The maker stores it again, and the next run finds it whole.
        base::MadeCache::Store("sprite/UI/panel/96x96", payload);
        EXPECT_EQ(base::MadeCache::Load("sprite/UI/panel/96x96"), payload);
    }
}

TEST_F(MadeCacheTest, AnEntryNamedForAnotherIdIsNotServed) {
    ASSERT_TRUE(base::MadeCache::Open(root_.string()));
    base::MadeCache::Store("sound/click", "click");
    // Taken while click's file is the only one; the loop below then finds up's file by exclusion,
    // so the test need not know how an id becomes a file name.
    const fs::path clickFile = OnlyEntry();
    base::MadeCache::Store("sound/up", "up");
    fs::path upFile;
    for (const auto& e : fs::directory_iterator(base::MadeCache::Folder()))
        if (e.path() != clickFile) upFile = e.path();
    // As if the two names' hashes collided: up's file holds click's entry.
    fs::copy_file(clickFile, upFile, fs::copy_options::overwrite_existing);
    // The copied entry is whole, so looking for damage would not reject it; the id asked for has
    // to be compared with the one the entry was stored under.
    EXPECT_FALSE(base::MadeCache::Load("sound/up"));
    EXPECT_TRUE(base::Log::Contains("another entry's name"));
    EXPECT_EQ(base::MadeCache::Load("sound/click"), "click");
}

TEST_F(MadeCacheTest, OnlyTheEightMostRecentlyUsedBuildsAreKept) {
    fs::create_directories(root_);
    const auto now = fs::file_time_type::clock::now();
    for (int i = 0; i < 10; ++i) {
        const fs::path old = root_ / ("build" + std::to_string(i));
        fs::create_directories(old);
        Write(old / "entry.bin", "x");
        // Set after entry.bin is written, because adding a file renews the folder's own time.
        // build0 ends up one day old and build9 ten days.
        fs::last_write_time(old, now - std::chrono::hours(24 * (i + 1)));
    }
    ASSERT_TRUE(base::MadeCache::Open(root_.string()));
    EXPECT_TRUE(fs::exists(base::MadeCache::Folder()));
    int left = 0;
    for (const auto& e : fs::directory_iterator(root_)) left += e.is_directory();
    // Ten old folders and the one just opened make eleven. Eight stay, the new one and build0 to
    // build6, so build7, build8 and build9 go.
    EXPECT_EQ(left, base::MadeCache::kKeptBuilds);
    EXPECT_TRUE(fs::exists(root_ / "build0")) << "the most recently used old build";
    EXPECT_TRUE(fs::exists(root_ / "build6"));
    EXPECT_FALSE(fs::exists(root_ / "build7")) << "the oldest go";
    EXPECT_FALSE(fs::exists(root_ / "build9"));
}

TEST_F(MadeCacheTest, AFolderThatCannotBeMadeLeavesItClosed) {
    fs::create_directories(root_);
    Write(root_ / "file", "not a folder");
    // A regular file stands where the root should be, so no build folder can be made beneath it.
    EXPECT_FALSE(base::MadeCache::Open((root_ / "file").string()));
    EXPECT_FALSE(base::MadeCache::IsOpen());
    EXPECT_TRUE(base::Log::Contains("cannot be made"));
    base::MadeCache::Store("sound/bgm", "samples");  // nothing happens, nothing breaks
    EXPECT_FALSE(base::MadeCache::Load("sound/bgm"));
}

TEST_F(MadeCacheTest, TheBuildIdNamesThisProgram) {
    // The id also serves as the name of the build's folder, as
    // EntriesComeBackInALaterRunOfTheSameBuild checks.
    const std::string& id = base::MadeCache::BuildId();
    ASSERT_GE(id.size(), 16u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    // Compares addresses, not texts: both calls must return a reference to the same string.
    EXPECT_EQ(&id, &base::MadeCache::BuildId()) << "worked out once";
}

}  // namespace
