// The player's switches and language, the two audio channels with the effects cooldown,
// and the settings window's buttons.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "base/PoFile.h"
#include "base/Translations.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "support/MsgRecorder.h"
#include "ui/WindowFixture.h"
#include "ui/art/SettingsArt.h"
#include "ui/settings/SettingWindow.h"
#include "ui/settings/SettingsMgr.h"
#include "ui/settings/SoundMgr.h"

namespace {

// Sets LC_ALL for one test (the platform's system language on desktop).
class ScopedLocale {
  public:
    explicit ScopedLocale(const char* value) {
        // getenv returns a pointer into the environment that the setenv below may invalidate, so
        // the old value is copied before it is overwritten.
        if (const char* old = std::getenv("LC_ALL")) old_ = old;
        setenv("LC_ALL", value, 1);
    }
    ~ScopedLocale() {
        // An empty old_ means the variable did not exist, which is not the same as an empty value,
        // so it is removed rather than set to "".
        if (old_)
            setenv("LC_ALL", old_->c_str(), 1);
        else
            unsetenv("LC_ALL");
    }

  private:
    std::optional<std::string> old_;
};

class SettingsTest : public WindowFixture {
  protected:
    // The base fixture comes first; the game's clips are registered after it, so that PlaySound
    // finds "click" and "cost" in every test built on this class.
    void SetUp() override {
        WindowFixture::SetUp();
        engine::AudioLibrary::RegisterGameSounds();
    }
    // Dereferences without a check, so the null device must be the one in use whenever a test
    // calls this or the helpers below.
    static engine::NullAudioDevice& Device() { return *engine::Audio::Null(); }
    static int Plays(const std::string& clip) { return Device().PlayCount(clip); }
    // Goes through the whole history and keeps overwriting v, so the latest play of the clip wins.
    // A clip that was never played gives -1, which cannot be mistaken for the 0 of a silent play.
    static float LastVolume(const std::string& clip) {
        float v = -1;
        for (const auto& p : Device().history())
            if (p.clip == clip) v = p.volume;
        return v;
    }
};

TEST_F(SettingsTest, FreshInstallTakesTheSystemLanguage) {
    // The game's catalogues, as read at start-up: German and Simplified Chinese.
    for (const char* language : {"de", "zh_CN"})
        base::Translations::Add(language, base::PoFile::Parse("msgid \"Shop\"\nmsgstr \"x\"\n"));
    struct Case {
        const char* locale;
        int expected;
        const char* shown;  // the catalogue on screen
    };
    // Each row checks two things that may differ: the id stored and the catalogue shown. For zh_TW
    // the id is 41, but there is no catalogue for it, so the screen stays in English.
    for (const Case& c : {Case{"zh", 40, "zh_CN"}, Case{"zh_CN.UTF-8", 40, "zh_CN"},
                          Case{"zh_TW.UTF-8", 41, "en"}, Case{"pl_PL.UTF-8", 10, "en"},
                          Case{"de_DE.UTF-8", 15, "de"}, Case{"fr_FR.UTF-8", 14, "en"}}) {
        SCOPED_TRACE(c.locale);
        // A language stored by the previous row would win over the locale, so every row starts
        // with an empty store.
        engine::Prefs::Get().DeleteAll();
        ScopedLocale locale(c.locale);
        SettingsMgr::ShowLanguageAtStart();  // at boot, before any window
        EXPECT_EQ(base::Translations::Current(), c.shown);
        // Puts the catalogue back to English, so that the check after Init proves that Init
        // selects the language itself and does not just inherit what the boot step chose.
        base::Translations::Use("en");
        SettingsMgr::Instance().Init();
        EXPECT_EQ(SettingsMgr::CurLang(), c.expected);
        EXPECT_EQ(engine::Prefs::Get().GetInt("CurLanguage"), c.expected);
        EXPECT_EQ(base::Translations::Current(), c.shown);
        // Only ids 40 and 15 have a catalogue here, so they are shown as themselves. Ids 41 and 14
        // are shown as 10, the English id.
        EXPECT_EQ(SettingsMgr::ShownLang(), c.expected == 40 || c.expected == 15 ? c.expected : 10);
    }
    engine::Prefs::Get().DeleteAll();
    {
        // Stores 15 under a German locale. The block ends the override before the French one
        // begins, so the two never overlap.
        ScopedLocale locale("de_DE.UTF-8");
        SettingsMgr::Instance().Init();
    }
    // Once stored, the stored language wins over the system's.
    ScopedLocale locale("fr_FR.UTF-8");
    SettingsMgr::Instance().Init();
    EXPECT_EQ(SettingsMgr::CurLang(), 15);
    EXPECT_EQ(SettingsMgr::Instance().GetLanguageDesc(6), "简体中文");
    // An id without a description falls back to English.
    EXPECT_EQ(SettingsMgr::Instance().GetLanguageDesc(99), "English");
}

TEST_F(SettingsTest, TheSameSoundWithinATenthOfASecondPlaysOnce) {
    SoundMgr& sound = SoundMgr::Instance();
    sound.PlaySound("click");
    RunFrames(3);  // 0.05 s
    sound.PlaySound("click");
    sound.PlaySound("cost");  // another sound has its own cooldown
    EXPECT_EQ(Plays("click"), 1);
    EXPECT_EQ(Plays("cost"), 1);
    // The refused click at 0.05 s must not restart the cooldown: the next click comes only four
    // frames (0.067 s) after it, yet it plays because it is counted from the first one.
    RunFrames(4);  // 0.117 s after the first
    sound.PlaySound("click");
    EXPECT_EQ(Plays("click"), 2);
    // A missing clip is skipped (and logged by the asset loader).
    sound.PlaySound("nope");
    EXPECT_TRUE(base::Log::Contains("Failed Load_Music from Sound/nope"));
}

TEST_F(SettingsTest, SoundOffSilencesEffectsButNotMusic) {
    SettingsMgr& s = SettingsMgr::Instance();
    s.Init();
    SoundMgr& sound = SoundMgr::Instance();
    sound.PlayMusic(engine::AudioLibrary::kMusic);
    ASSERT_TRUE(sound.bgSource->isPlaying());
    EXPECT_TRUE(sound.bgSource->loop());
    EXPECT_GT(sound.GetMusicLength(), 1.0f);
    // The voice is kept, so that the later volume checks look at this same playback and not at one
    // restarted by a switch.
    const engine::VoiceId music = sound.bgSource->mainVoice();
    EXPECT_FLOAT_EQ(Device().VolumeOf(music), 0.5f);

    s.SetOpenSound(false);
    sound.PlaySound("click");
    // A muted effect still reaches the device, at volume 0; had it been dropped, LastVolume would
    // return -1.
    EXPECT_FLOAT_EQ(LastVolume("click"), 0.0f);
    EXPECT_FLOAT_EQ(Device().VolumeOf(music), 0.5f);
    // The default of 1 is the opposite of the expected value, so a key that was never written
    // fails the check.
    EXPECT_EQ(engine::Prefs::Get().GetInt("OpenSound", 1), 0);

    s.SetOpenSound(true);
    s.SetOpenMusic(false);
    // Ten frames are about 0.167 s, past the cooldown. Without them the next click would be
    // refused and the last volume would still be the silent 0.
    RunFrames(10);
    sound.PlaySound("click");
    EXPECT_FLOAT_EQ(LastVolume("click"), 1.0f);
    EXPECT_FLOAT_EQ(Device().VolumeOf(music), 0.0f);
    // Switching music off only mutes it; the source keeps playing, so it does not have to be
    // started again.
    EXPECT_TRUE(sound.bgSource->isPlaying());

    // The switches come back from the store on the next start.
    SettingsMgr::Instance().Init();
    EXPECT_TRUE(s.OpenSound());
    EXPECT_FALSE(s.OpenMusic());
    EXPECT_FLOAT_EQ(sound.musicVolume(), 0.0f);
}

class SettingWindowTest : public SettingsTest {
  protected:
    // The art and the window type are registered before the window is opened, since opening builds
    // it from them. The short run lets the opening finish before the tests press anything.
    void SetUp() override {
        SettingsTest::SetUp();
        SettingsArt::Register();
        WindowMgr::Register<SettingWindow>();
        SettingsMgr::Instance().Init();
        WindowMgr::Instance().OpenWindow<SettingWindow>();
        RunSeconds(0.3f);
        win = SettingWindow::Instance();
        ASSERT_NE(win, nullptr);
        ASSERT_TRUE(win->hasOpen);
    }
    // A missing image or sprite gives an empty name, so a comparison fails with a readable message
    // instead of a crash.
    static std::string Icon(const engine::UIImage* img) {
        return img && img->sprite ? img->sprite->name : "";
    }
    SettingWindow* win = nullptr;
};

TEST_F(SettingWindowTest, EveryControlIsFoundAndFilled) {
    for (const void* c :
         {static_cast<const void*>(win->btnClose), static_cast<const void*>(win->btnSound),
          static_cast<const void*>(win->imgSound), static_cast<const void*>(win->btnMusic),
          static_cast<const void*>(win->imgMusic), static_cast<const void*>(win->btnVibrate),
          static_cast<const void*>(win->imgVibrate), static_cast<const void*>(win->btnRestore),
          static_cast<const void*>(win->btnCloud), static_cast<const void*>(win->btnLanguage),
          static_cast<const void*>(win->txtBtnLanguage), static_cast<const void*>(win->googlePlay),
          static_cast<const void*>(win->btnGoogleLogin),
          static_cast<const void*>(win->imgGoogleSuccess)})
        EXPECT_NE(c, nullptr);
    EXPECT_FALSE(base::Log::Contains(base::LogLevel::Error, "Window SettingWindow"));
    EXPECT_FALSE(base::Log::Contains(base::LogLevel::Warning, "sprite"));
    EXPECT_FALSE(win->btnRestore->node()->activeSelf());
    EXPECT_EQ(win->txtBtnLanguage->text,
              SettingsMgr::Instance().GetLanguageDesc(SettingsMgr::CurLang()));
    EXPECT_EQ(Icon(win->imgSound), "UI_btn_sound_on");
    EXPECT_EQ(Icon(win->imgMusic), "sound03");
    EXPECT_EQ(Icon(win->imgVibrate), "virateOn");
    // Signed out (no sign-in in this test): the button shows, the success mark does not.
    EXPECT_TRUE(win->btnGoogleLogin->node()->activeSelf());
    EXPECT_FALSE(win->imgGoogleSuccess->activeSelf());
    // Called directly to stand for a successful sign-in: the button and the success mark change
    // places.
    win->RefreshGoogle(true);
    EXPECT_FALSE(win->btnGoogleLogin->node()->activeSelf());
    EXPECT_TRUE(win->imgGoogleSuccess->activeSelf());
}

TEST_F(SettingWindowTest, SwitchesToggleStoreAndChangeTheirIcons) {
    // Pointers to members let one loop press each button and read its image on the same window.
    struct Case {
        engine::Button* SettingWindow::*button;
        engine::UIImage* SettingWindow::*image;
        const char* key;
        const char* onIcon;
        const char* offIcon;
    };
    const Case cases[] = {
        {&SettingWindow::btnSound, &SettingWindow::imgSound, "OpenSound", "UI_btn_sound_on",
         "UI_btn_sound_off"},
        {&SettingWindow::btnMusic, &SettingWindow::imgMusic, "OpenMusic", "sound03", "sound03_off"},
        {&SettingWindow::btnVibrate, &SettingWindow::imgVibrate, "OpenVibrate", "virateOn",
         "virateOff"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        (win->*c.button)->Press();
        EXPECT_EQ(Icon(win->*c.image), c.offIcon);
        // The default passed here is 1 and in the check for "on" it is 0, so each check passes
        // only if the press really wrote the key.
        EXPECT_EQ(engine::Prefs::Get().GetInt(c.key, 1), 0);
        RunFrames(7);
        (win->*c.button)->Press();
        EXPECT_EQ(Icon(win->*c.image), c.onIcon);
        EXPECT_EQ(engine::Prefs::Get().GetInt(c.key, 0), 1);
        RunFrames(7);
    }
}

TEST_F(SettingWindowTest, TheSoundButtonClicksOnlyWhenSoundIsNowOn) {
    win->btnSound->Press();  // off: its click is silent
    EXPECT_FLOAT_EQ(LastVolume("click"), 0.0f);
    // Seven frames are about 0.117 s. A press inside the cooldown would play nothing, and the last
    // volume read would be the old silent one.
    RunFrames(7);
    win->btnSound->Press();  // on again: heard
    EXPECT_FLOAT_EQ(LastVolume("click"), 1.0f);
    RunFrames(7);
    win->btnMusic->Press();  // music's click comes before the switch, at full volume
    EXPECT_FLOAT_EQ(LastVolume("click"), 1.0f);
}

TEST_F(SettingWindowTest, LanguageButtonAsksForTheListAndTheLabelNamesTheLanguageOnScreen) {
    MsgRecorder langs({SendType::LangChange});
    const int lang = SettingsMgr::CurLang();
    // Clicks are counted relative to this value, so plays made earlier do not matter.
    const int before = Plays("click");
    win->btnLanguage->Press();
    EXPECT_EQ(Plays("click"), before + 1);
    EXPECT_EQ(SettingsMgr::CurLang(), lang);
    EXPECT_EQ(langs.Count(SendType::LangChange), 0u);
    EXPECT_TRUE(base::Log::Contains("LanguageWindow"));  // the list is not part of this fixture

    // German has a catalogue here; Japanese has none, so the game plays in English and says
    // so, while the id chosen is still the one stored.
    base::Translations::Add("de", base::PoFile::Parse("msgid \"Settings\"\nmsgstr \"Einstellungen\"\n"));
    // The label changes while the window is open, without a reopening: the window reacts to the
    // language change itself.
    SettingsMgr::Instance().SetCurLang(15);
    EXPECT_EQ(win->txtBtnLanguage->text, "Deutsch");
    SettingsMgr::Instance().SetCurLang(22);
    EXPECT_EQ(win->txtBtnLanguage->text, "English");
    EXPECT_EQ(engine::Prefs::Get().GetInt("CurLanguage"), 22);
    // Closed, the window no longer listens.
    win->btnClose->Press();
    EXPECT_FALSE(win->hasOpen);
    // German would turn the label into "Deutsch" if the window still listened, so the unchanged
    // "English" proves that closing unhooked it.
    SettingsMgr::Instance().SetCurLang(15);
    EXPECT_EQ(win->txtBtnLanguage->text, "English");
}

TEST_F(SettingWindowTest, CloudButtonClosesThisWindowAndAsksForTheCloudWindow) {
    // The other window is not registered in this fixture, so its name in the log is the evidence
    // that it was asked for.
    win->btnCloud->Press();
    EXPECT_FALSE(win->hasOpen);
    EXPECT_TRUE(base::Log::Contains("CloudSaveWindow"));
}

}  // namespace
