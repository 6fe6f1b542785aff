#pragma once
// A fixture with one offscreen window and renderer for the whole suite (a GL context per
// test would cost more than most tests take), over the fixture Base the suite builds on, and
// the picture checks the render tests share. Msaa is the window's samples (-1: the driver's
// choice). Tests skip only when no OpenGL context can be had at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "base/Log.h"
#include "engine/platform/Renderer.h"
#include "engine/platform/Window.h"
#include "engine/render/Image.h"

template <class Base = ::testing::Test, int Msaa = -1>
class OffscreenRenderTest : public Base {
  protected:
    static void SetUpTestSuite() { OpenWindow(Msaa); }
    static void TearDownTestSuite() {
        delete renderer_;
        delete window_;
        renderer_ = nullptr;
        window_ = nullptr;
    }
    // For a suite that needs other samples than the fixture it derives from.
    static void OpenWindow(int msaa) {
        base::Log::SetEcho(false);
        engine::platform::WindowOptions o;
        o.offscreen = true;
        o.msaa = msaa;
        window_ = engine::platform::Window::Create(o, error_).release();
        if (window_) renderer_ = engine::platform::Renderer::Create(*window_, error_).release();
    }
    // Skips without a context and fails when a context came without a renderer, then sets
    // up Base. A derived SetUp calls it first and returns on IsSkipped() or HasFatalFailure().
    void SetUp() override {
        if (!window_) GTEST_SKIP() << "no OpenGL context: " << error_;
        ASSERT_NE(renderer_, nullptr) << error_;
        Base::SetUp();
    }

    static engine::Image LastFrame() {
        engine::Image img;
        EXPECT_TRUE(renderer_->ReadPixels(img));
        return img;
    }
    // Distinct colours at 5 bits a channel: a fill or a blank frame has a handful.
    static size_t Colours(const engine::Image& img) {
        std::set<int> colours;
        for (size_t i = 0; i + 2 < img.pixels.size(); i += 4)
            colours.insert((img.pixels[i] >> 3) << 10 | (img.pixels[i + 1] >> 3) << 5 |
                           (img.pixels[i + 2] >> 3));
        return colours.size();
    }
    // The last frame as <name>.png in the working directory, copied to
    // BRIGHTMILL_SCREENSHOT_DIR when that is set (docs/screenshots); "" when it cannot be
    // written.
    static std::string SaveShot(const std::string& name) {
        const std::string path = (std::filesystem::current_path() / (name + ".png")).string();
        if (!renderer_->Screenshot(path)) return {};
        if (const char* dir = std::getenv("BRIGHTMILL_SCREENSHOT_DIR"))
            std::filesystem::copy_file(path, std::filesystem::path(dir) / (name + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
        return path;
    }

    static inline engine::platform::Window* window_ = nullptr;
    static inline engine::platform::Renderer* renderer_ = nullptr;
    static inline std::string error_;
};
