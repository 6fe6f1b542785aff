/*
 * Boots the whole game inside the test process on the saved late-game store and steps it frame by
 * frame. Start copies the fixture into a temporary directory, builds the app on it and plays on.
 * Stop undoes that, and both Start and the destructor call it. Frame and Play need an app that
 * Start has booted.
 */
#include "tests/support/LateGame.h"

#include <cstdlib>
#include <filesystem>

#include "app/GameApp.h"
#include "base/Log.h"
#include "tests/support/StoreFixture.h"
#include "ui/scene/FactoryCtrl.h"
#include "ui/scene/FactoryView.h"

LateGame::LateGame() = default;

LateGame::~LateGame() {
    Stop();
}

bool LateGame::Start(std::string& error, float warmSeconds) {
    Stop();
    StoreFixture save;
    if (!save.Read(StoreFixture::PathOf("late_factory.store"), error)) return false;
    std::string dir = (std::filesystem::temp_directory_path() / "brightmill-late-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        error = "cannot make a data directory under " + dir;
        return false;
    }
    // Recorded before the store is written, so Stop removes the directory even when WriteTo fails.
    dataDir_ = dir;
    if (!save.WriteTo(dataDir_, error)) return false;
    GameOptions options;
    options.dataDir = dataDir_;
    // The moment the save was left: no time away to pay for, no offline window.
    options.clock = std::strtod(save.Value("OfflineDate").c_str(), nullptr);
    options.seed = 1;
    options.seeded = true;
    base::Log::SetEcho(false);
    app_ = std::make_unique<GameApp>(options);
    app_->Boot();
    // 30 * 60 frames of 1/60 s are the 30 s limit.
    for (int i = 0; i < 30 * 60 && !app_->InMainState(); ++i) Frame();
    if (!app_->InMainState()) {
        error = "the main screen did not open within 30 s of play";
        return false;
    }
    Play(warmSeconds);
    return true;
}

void LateGame::Frame() {
    app_->Frame(kFrame);
}

void LateGame::Play(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) Frame();
}

void LateGame::Stop() {
    // The app shuts down before its data directory is deleted.
    if (app_) app_->Shutdown();
    app_.reset();
    if (!dataDir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
        dataDir_.clear();
    }
}

int LateGame::OnChute() const {
    if (!FactoryCtrl::HasInstance()) return 0;
    const FactoryView* view = FactoryCtrl::Instance().CurView();
    return view ? static_cast<int>(view->finishList.size()) : 0;
}
