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
    void SetCurLang(int lang);
    std::string GetLanguageDesc(int lang) const;
    const std::vector<std::pair<int, std::string>>& languageDic() const { return languageDic_; }

    void Vibrate(engine::HapticKind kind) const;

    // The device's language id (desktop: from LANG / LC_ALL); tests may override it.
    static int SystemLanguage();

private:
    void ApplyVolumes() const;
    bool m_openSound = true;
    bool m_openMusic = true;
    bool m_openVibrate = true;
    static inline int curLang = kEnglish;
    std::vector<std::pair<int, std::string>> languageDic_;
};
