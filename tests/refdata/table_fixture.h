#pragma once
// Tests that load tables from a packaged-assets folder of their own: files are written
// into a fresh temporary folder, which replaces the assets folder for the test.
#include <filesystem>
#include <fstream>
#include <string>

#include "base/Paths.h"
#include "support/GameTest.h"

class TableFixture : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        previousAssets_ = base::Paths::AssetsDir();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("brightmill-" + std::string(info->test_suite_name()) + "-" + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        base::Paths::SetAssetsDir(dir_.string());
    }
    void TearDown() override {
        base::Paths::SetAssetsDir(previousAssets_);
        std::filesystem::remove_all(dir_);
        GameTest::TearDown();
    }
    // Writes assets/<path> (a table "refdata/floor" gets the extension .txt).
    void WriteAsset(const std::string& path, const std::string& text) {
        const std::filesystem::path p = dir_ / path;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p.extension().empty() ? p.string() + ".txt" : p.string(), std::ios::binary)
            << text;
    }

    std::filesystem::path dir_;

  private:
    std::string previousAssets_;
};
