#include "base/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class AtomicFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("brightmill-atomic-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(AtomicFileTest, ReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
    const fs::path file = dir_ / "save.json";
    std::string error;
    ASSERT_TRUE(base::AtomicFile::Write(file.string(), std::string(4096, 'a'), error)) << error;
    // A shorter file over a longer one: nothing of the old one may remain.
    const std::string bytes("b\0c", 3);
    ASSERT_TRUE(base::AtomicFile::Write(file.string(), bytes, error)) << error;
    EXPECT_EQ(ReadAll(file), bytes);
    EXPECT_FALSE(fs::exists(dir_ / "save.json.tmp"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// Two writers of one path at the same time (two processes sharing a cache folder): each has
// a temporary of its own, so each write succeeds whole and the file ends as one of them.
TEST_F(AtomicFileTest, WritersOfOnePathNeverShareATemporary) {
    const fs::path file = dir_ / "entry.bin";
    const std::string a(1 << 20, 'a'), b(1 << 19, 'b');
    std::string errorA, errorB;
    bool okA = true, okB = true;
    std::thread other([&] {
        for (int i = 0; i < 20; ++i)
            okB = base::AtomicFile::WriteUnsynced(file.string(), b, errorB) && okB;
    });
    for (int i = 0; i < 20; ++i)
        okA = base::AtomicFile::WriteUnsynced(file.string(), a, errorA) && okA;
    other.join();
    EXPECT_TRUE(okA) << errorA;
    EXPECT_TRUE(okB) << errorB;
    const std::string left = ReadAll(file);
    EXPECT_TRUE(left == a || left == b) << left.size() << " bytes";
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(AtomicFileTest, AFailureNamesTheReasonAndKeepsTheOldFile) {
    const fs::path file = dir_ / "owned.json";
    std::string error;
    ASSERT_TRUE(base::AtomicFile::Write(file.string(), "old", error));
    // The target is a folder: the rename fails after the temporary was written.
    const fs::path folder = dir_ / "taken";
    fs::create_directories(folder / "inside");
    EXPECT_FALSE(base::AtomicFile::Write(folder.string(), "new", error));
    EXPECT_FALSE(error.empty());
    // No temporary left behind: the folder holds the file and the blocking folder only.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
    // A folder that does not exist: the temporary cannot even be opened.
    error.clear();
    EXPECT_FALSE(base::AtomicFile::Write((dir_ / "missing" / "x.json").string(), "new", error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadAll(file), "old");
}

}  // namespace
