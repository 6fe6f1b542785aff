/*
 * Loads the player's switches and language from local storage and writes each change back at once.
 * The sound and music setters also pass their value on to SoundMgr, while the vibration switch is
 * just consulted by Vibrate. Init has to run first: it reads the saved values and fills the
 * language names that GetLanguageDesc searches.
 */
#include "ui/settings/SettingsMgr.h"

#include <cstdlib>
#include <string_view>

#include "frame/LocalSave.h"
#include "frame/Send.h"
#include "ui/settings/SoundMgr.h"

void SettingsMgr::Init() {
    // The defaults apply while nothing is saved, so all three switches start as on.
    m_openSound = LocalSave::GetBool(SOUND_KEY, true);
    m_openMusic = LocalSave::GetBool(MUSIC_KEY, true);
    m_openVibrate = LocalSave::GetBool(VIBRATE_KEY, true);
    ApplyVolumes();
    languageDic_ = {
        {10, "English"}, {40, "简体中文"}, {41, "繁體中文"}, {15, "Deutsch"}, {34, "Español"},
        {14, "français"}, {20, "Bahasa Indonesia"}, {21, "Italiano"}, {22, "日本語"}, {23, "한국인"},
        {28, "português"}, {30, "русский"}, {36, "ไทย"}, {37, "Türk"}, {39, "Tiếng Việt"},
    };
    int lang = kEnglish;
    if (LocalSave::HasKey(CUR_LANGUAGE_KEY)) {
        lang = LocalSave::GetInt(CUR_LANGUAGE_KEY, kEnglish);
    } else {
        lang = SystemLanguage();
        // Plain "zh" does not say which script is meant, so Simplified is settled on before the
        // lookup.
        if (lang == kChineseUnspecified) lang = kChineseSimplified;
        bool known = false;
        for (const auto& [id, name] : languageDic_) known = known || id == lang;
        // SystemLanguage can return ids that have no name in the list: "pl" gives 27, which is not
        // in languageDic_, so English is used.
        if (!known) lang = kEnglish;
    }
    // This also saves a language taken from the system, so later starts use the stored id and no
    // longer follow the locale.
    SetCurLang(lang);
}

void SettingsMgr::ApplyVolumes() const {
    SoundMgr& sound = SoundMgr::Instance();
    sound.SetMusicVol(musicValue, !m_openMusic);
    sound.SetSoundVo(soundValue, !m_openSound);
}

void SettingsMgr::SetOpenSound(bool on) {
    m_openSound = on;
    LocalSave::SetBool(SOUND_KEY, on);
    SoundMgr::Instance().SetSoundVo(soundValue, !on);
}

void SettingsMgr::SetOpenMusic(bool on) {
    m_openMusic = on;
    LocalSave::SetBool(MUSIC_KEY, on);
    SoundMgr::Instance().SetMusicVol(musicValue, !on);
}

void SettingsMgr::SetOpenVibrate(bool on) {
    m_openVibrate = on;
    LocalSave::SetBool(VIBRATE_KEY, on);
}

void SettingsMgr::SetCurLang(int lang) {
    curLang = lang;
    LocalSave::SetInt(CUR_LANGUAGE_KEY, lang);
    Send::SendMsg(SendType::LangChange);
}

std::string SettingsMgr::GetLanguageDesc(int lang) const {
    if (lang == kChineseUnspecified || lang == kChineseSimplified) return "简体中文";
    for (const auto& [id, name] : languageDic_)
        if (id == lang) return name;
    return "English";
}

void SettingsMgr::Vibrate(engine::HapticKind kind) const {
    if (m_openVibrate) engine::Haptics::Pulse(kind);
}

int SettingsMgr::SystemLanguage() {
    const char* env = std::getenv("LC_ALL");
    // The first variable that is set and not empty wins, in the order LC_ALL, LC_MESSAGES, LANG.
    if (!env || !*env) env = std::getenv("LC_MESSAGES");
    if (!env || !*env) env = std::getenv("LANG");
    const std::string_view lang = env ? env : "";
    auto starts = [&](std::string_view p) { return lang.substr(0, p.size()) == p; };
    // The longer Chinese prefixes come before plain "zh", which would match them too:
    // "zh_TW.UTF-8" gives 41.
    if (starts("zh_TW") || starts("zh_HK") || starts("zh_Hant")) return 41;
    if (starts("zh_CN") || starts("zh_SG") || starts("zh_Hans")) return 40;
    if (starts("zh")) return kChineseUnspecified;
    struct Code {
        std::string_view prefix;
        int id;
    };
    static constexpr Code codes[] = {{"en", 10}, {"de", 15}, {"es", 34}, {"fr", 14}, {"id", 20}, {"it", 21},
                                     {"ja", 22}, {"ko", 23}, {"pt", 28}, {"ru", 30}, {"th", 36}, {"tr", 37},
                                     {"vi", 39}, {"pl", 27}, {"nl", 9},  {"sv", 35}};
    // Region and encoding are ignored, so "de_AT.UTF-8" gives 15; a locale such as "C" matches
    // nothing and ends as English.
    for (const Code& c : codes)
        if (starts(c.prefix)) return c.id;
    return kEnglish;
}
