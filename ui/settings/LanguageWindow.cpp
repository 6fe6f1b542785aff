/*
 * Builds a button for each choosable language and keeps the row in items, so later openings only
 * move the tick to the language on screen. Click listeners are attached in InitMsg and detached in
 * ClearMsg, which covers just the rows that Fill has already made. A choice goes to SettingsMgr
 * and then closes the window.
 */
#include "ui/settings/LanguageWindow.h"

#include "engine/assets/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/settings/SettingsMgr.h"
#include "ui/settings/SoundMgr.h"

void LanguageWindow::InitCtrl() {
    btnClose = Ctrl<engine::Button>("Root/BG/btnClose");
    listParent = CtrlNode("Root/BG/List");
}

// One button per language, made once: the languages are the catalogues the game read at
// start-up and do not change while it runs.
void LanguageWindow::Fill() {
    // With no parent node or template the list stays empty, so the next opening tries again.
    if (!items.empty() || !listParent) return;
    const engine::Template* tpl = engine::Assets::LoadTemplate(kItemTemplate);
    if (!tpl) return;
    const SettingsMgr& settings = SettingsMgr::Instance();
    for (int language : settings.ChoosableLanguages()) {
        engine::Node* n = engine::Instantiate(*tpl, listParent);
        n->SetName("item" + std::to_string(items.size()));
        if (engine::Node* label = n->Find("Text"))
            if (auto* text = label->GetComponent<engine::Text>())
                text->text = settings.GetLanguageDesc(language);
        items.push_back({language, n->GetComponent<engine::Button>(), n->Find("Tick"), 0});
    }
}

void LanguageWindow::OnPreOpen() {
    Fill();
    const int shown = SettingsMgr::ShownLang();
    for (const Item& item : items)
        if (item.tick) item.tick->SetActive(item.language == shown);
}

void LanguageWindow::InitMsg() {
    if (btnClose) btnClose->onClick.AddListener(this, &LanguageWindow::OnCloseClick);
    for (Item& item : items)
        if (item.button) {
            const int language = item.language;
            // A lambda cannot be found again by object and method as the close handler is, so its
            // handle is kept for ClearMsg.
            item.listener = item.button->onClick.AddListener([this, language] { OnChoose(language); });
        }
}

void LanguageWindow::ClearMsg() {
    if (btnClose) btnClose->onClick.RemoveListener(this, &LanguageWindow::OnCloseClick);
    for (const Item& item : items)
        if (item.button) item.button->onClick.RemoveListener(item.listener);
}

void LanguageWindow::OnChoose(int language) {
    SoundMgr::Instance().PlaySound("click");
    // Picking the language already shown stores nothing and merely closes the list.
    if (language != SettingsMgr::ShownLang()) SettingsMgr::Instance().SetCurLang(language);
    CloseWindow();
}

void LanguageWindow::OnCloseClick() {
    SoundMgr::Instance().PlaySound("click");
    CloseWindow();
}
