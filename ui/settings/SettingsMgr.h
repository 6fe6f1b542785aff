#pragma once
// The player's switches (sound, music, vibration) and the interface language: stored,
// applied to the two audio channels, and gating vibration.
#include <string>
#include <utility>
#include <vector>

#include "engine/services/Haptics.h"
#include "frame/Singleton.h"

class SettingsMgr : public Singleton<SettingsMgr> {
public:
    static constexpr const char* SOUND_KEY = "OpenSound";
    static constexpr const char* MUSIC_KEY = "OpenMusic";
    static constexpr const char* VIBRATE_KEY = "OpenVibrate";
    static constexpr const char* CUR_LANGUAGE_KEY = "CurLanguage";
    // Platform language ids that matter here.
    static constexpr int kEnglish = 10;
    static constexpr int kChineseSimplified = 40;
    static constexpr int kChineseUnspecified = 6;

    float musicValue = 0.5f;
    float soundValue = 1.0f;

    void Init();
    void Clear() {}

    bool OpenSound() const { return m_openSound; }
    void SetOpenSound(bool on);
    bool OpenMusic() const { return m_openMusic; }
    void SetOpenMusic(bool on);
    bool OpenVibrate() const { return m_openVibrate; }
    void SetOpenVibrate(bool on);

    static int CurLang() { return curLang; }
    // Stores the id, shows the texts of its catalogue (English when it has none) and sends
    // LangChange.
    void SetCurLang(int lang);
    std::string GetLanguageDesc(int lang) const;
    const std::vector<std::pair<int, std::string>>& languageDic() const { return languageDic_; }

    // The catalogue a language id shows ("de", "zh_CN"; empty for an id the game does not
    // know), and the id of the language on screen: CurLang, or English when its catalogue
    // is missing.
    static std::string CatalogueOf(int lang);
    static int ShownLang();
    // The languages the player can choose: English and every one with a catalogue, in the
    // order of languageDic.
    std::vector<int> ChoosableLanguages() const;
    // At boot, before any window opens: shows the language Init will take (the stored one,
    // else the system's), without storing it or sending anything.
    static void ShowLanguageAtStart();

    void Vibrate(engine::HapticKind kind) const;

    // The device's language id (desktop: from LANG / LC_ALL); tests may override it.
    static int SystemLanguage();

private:
    static int StartLanguage();
    void ApplyVolumes() const;
    bool m_openSound = true;
    bool m_openMusic = true;
    bool m_openVibrate = true;
    static inline int curLang = kEnglish;
    std::vector<std::pair<int, std::string>> languageDic_;
};
