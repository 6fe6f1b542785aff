/*
 * Keeps the player's sound, music, vibration and language choices in step with local storage and
 * the systems that use them. Init loads the switches, pushes the volumes to SoundMgr, fills the
 * language list and then runs the start language through SetCurLang. The setters change the
 * member, save it and pass it on; the vibration switch is instead read on each Vibrate call.
 * ShowLanguageAtStart relies on the same StartLanguage choice, so the texts shown before Init
 * match those it selects.
 */
#include "ui/settings/SettingsMgr.h"

#include <cstdlib>
#include <string_view>

#include "base/Translations.h"
#include "frame/LocalSave.h"
#include "frame/Send.h"
#include "ui/settings/SoundMgr.h"

namespace {

// The languages the game knows: the platform's id, the name each gives itself, and the
// catalogue that holds its texts (assets/i18n/<catalogue>.po; English is the source).
struct Language {
    int id;
    const char* name;
    const char* catalogue;
};
constexpr Language kLanguages[] = {
    {10, "English", "en"},      {40, "简体中文", "zh_CN"},        {41, "繁體中文", "zh_TW"},
    {15, "Deutsch", "de"},      {34, "Español", "es"},           {14, "français", "fr"},
    {20, "Bahasa Indonesia", "id"}, {21, "Italiano", "it"},      {22, "日本語", "ja"},
    {23, "한국인", "ko"},        {28, "português", "pt"},         {30, "русский", "ru"},
    {36, "ไทย", "th"},          {37, "Türk", "tr"},              {39, "Tiếng Việt", "vi"},
};

}  // namespace

void SettingsMgr::Init() {
    m_openSound = LocalSave::GetBool(SOUND_KEY, true);
    m_openMusic = LocalSave::GetBool(MUSIC_KEY, true);
    m_openVibrate = LocalSave::GetBool(VIBRATE_KEY, true);
    ApplyVolumes();
    // Emptied first so that a repeated Init doesn't list each language twice.
    languageDic_.clear();
    for (const Language& l : kLanguages) languageDic_.emplace_back(l.id, l.name);
    // This also saves the id, so from the next start the stored value wins over the system
    // language.
    SetCurLang(StartLanguage());
}

int SettingsMgr::StartLanguage() {
    if (LocalSave::HasKey(CUR_LANGUAGE_KEY)) return LocalSave::GetInt(CUR_LANGUAGE_KEY, kEnglish);
    int lang = SystemLanguage();
    // Id 6 has no row in kLanguages; without this mapping a plain "zh" system would start in
    // English.
    if (lang == kChineseUnspecified) lang = kChineseSimplified;
    for (const Language& l : kLanguages)
        if (l.id == lang) return lang;
    return kEnglish;
}

void SettingsMgr::ShowLanguageAtStart() {
    base::Translations::Use(CatalogueOf(StartLanguage()));
}

std::string SettingsMgr::CatalogueOf(int lang) {
    if (lang == kChineseUnspecified) lang = kChineseSimplified;
    for (const Language& l : kLanguages)
        if (l.id == lang) return l.catalogue;
    return {};
}

int SettingsMgr::ShownLang() {
    // The chosen id can lack a loaded catalogue, so curLang alone doesn't tell what is on screen.
    const std::string catalogue = CatalogueOf(curLang);
    if (catalogue.empty() || !base::Translations::Has(catalogue)) return kEnglish;
    return curLang == kChineseUnspecified ? kChineseSimplified : curLang;
}

std::vector<int> SettingsMgr::ChoosableLanguages() const {
    std::vector<int> out;
    for (const auto& [id, name] : languageDic_)
        if (base::Translations::Has(CatalogueOf(id))) out.push_back(id);
    return out;
}

void SettingsMgr::ApplyVolumes() const {
    SoundMgr& sound = SoundMgr::Instance();
    // The second argument means closed, hence the negated switch.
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
    base::Translations::Use(CatalogueOf(lang));
    // Sent last, when curLang, the saved id and the translations have already changed.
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
    // A variable that is set but empty counts as unset and falls through to the next.
    if (!env || !*env) env = std::getenv("LC_MESSAGES");
    if (!env || !*env) env = std::getenv("LANG");
    const std::string_view lang = env ? env : "";
    auto starts = [&](std::string_view p) { return lang.substr(0, p.size()) == p; };
    // The specific Chinese prefixes must precede the bare "zh" test, which would match them too:
    // "zh_TW.UTF-8" gives 41, "zh" gives 6.
    if (starts("zh_TW") || starts("zh_HK") || starts("zh_Hant")) return 41;
    if (starts("zh_CN") || starts("zh_SG") || starts("zh_Hans")) return 40;
    if (starts("zh")) return kChineseUnspecified;
    struct Code {
        std::string_view prefix;
        int id;
    };
    // Polish, Dutch and Swedish have ids here but no row in kLanguages, so StartLanguage turns
    // "pl_PL" (27) into English.
    static constexpr Code codes[] = {{"en", 10}, {"de", 15}, {"es", 34}, {"fr", 14}, {"id", 20}, {"it", 21},
                                     {"ja", 22}, {"ko", 23}, {"pt", 28}, {"ru", 30}, {"th", 36}, {"tr", 37},
                                     {"vi", 39}, {"pl", 27}, {"nl", 9},  {"sv", 35}};
    for (const Code& c : codes)
        if (starts(c.prefix)) return c.id;
    return kEnglish;
}
