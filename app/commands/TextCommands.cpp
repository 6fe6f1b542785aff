#include "app/commands/TextCommands.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptDriver.h"
#include "app/commands/UICommands.h"
#include "base/Translations.h"
#include "engine/scene/Scene.h"
#include "engine/text/TextShaper.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "ui/settings/LanguageWindow.h"

namespace {
using Args = ScriptDriver::Args;

bool IsCJK(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
           (cp >= 0x20000 && cp <= 0x2FFFF);
}
bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A word of Latin letters in a Chinese screen: two letters or more, not a number's suffix
// ("1.2K", "3aa") or multiplier ("x10"), nor the game's name.
std::string LatinWord(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        if (!IsAsciiLetter(text[i])) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < text.size() && IsAsciiLetter(text[j])) ++j;
        const std::string_view word = text.substr(i, j - i);
        const bool byNumber = (i > 0 && IsDigit(text[i - 1])) || (j < text.size() && IsDigit(text[j]));
        if (word.size() >= 2 && !byNumber && word != "Brightmill") return std::string(word);
        i = j;
    }
    return {};
}

bool HasCJK(std::string_view text) {
    for (size_t i = 0; i < text.size();)
        if (IsCJK(engine::TextShaper::NextCodepoint(text, i))) return true;
    return false;
}

bool InLanguageList(const engine::Node* n) {
    for (; n; n = n->parent())
        if (n->GetComponent<LanguageWindow>()) return true;
    return false;
}

// What is wrong with one label on screen in the language in use; "" when nothing is.
std::string Check(engine::Text& t) {
    const std::string& lang = base::Translations::Current();
    const std::string where = NodePath(t.node()) + " \"" + t.text + "\"";
    // Numbers read the same in every language; words are what a translation makes longer.
    if (base::Translations::IsMessage(t.text) && t.Overflows()) return "the label leaves its box: " + where;
    if (base::Translations::IsUntranslated(t.text)) return "not translated into " + lang + ": " + where;
    if (InLanguageList(t.node())) return {};  // every language named in its own
    if (lang.rfind("zh", 0) == 0) {
        if (const std::string word = LatinWord(t.text); !word.empty())
            return "a Latin word (" + word + ") in the " + lang + " screen: " + where;
    } else if (HasCJK(t.text)) {
        return "CJK characters in the " + lang + " screen: " + where;
    }
    return {};
}

}  // namespace

void RegisterTextCommands(ScriptDriver& driver) {
    // expect-translated [PATH]: every label shown (under PATH, or anywhere) is in the
    // player's language and inside its box, and no text was asked for that the language's
    // catalogue lacks.
    driver.Register("expect-translated", 0, 1, [](ScriptDriver&, const Args& a) -> std::string {
        if (const auto& missing = base::Translations::Missing(); !missing.empty()) {
            const base::Translations::Key& k = *missing.begin();
            return "no " + k.language + " translation for \"" + k.id + "\"" +
                   (k.context.empty() ? "" : " (" + k.context + ")");
        }
        std::vector<engine::Node*> roots;
        if (a.empty()) {
            engine::Scene& scene = engine::Scene::Get();
            roots = {scene.root(), scene.persistentRoot()};
        } else {
            std::string error;
            engine::Node* n = ResolveUIPath(a[0], error);
            if (!n) return error;
            roots = {n};
        }
        // The rects as the next frame lays them out.
        std::vector<engine::Canvas*> canvases;
        for (engine::Node* r : {engine::Scene::Get().root(), engine::Scene::Get().persistentRoot()})
            if (r) r->GetComponentsInChildren<engine::Canvas>(canvases, false);
        for (engine::Canvas* c : canvases) c->UpdateLayout();
        std::vector<engine::Text*> labels;
        for (engine::Node* r : roots)
            if (r && r->activeInHierarchy()) r->GetComponentsInChildren<engine::Text>(labels, false);
        // Every problem on screen, one per line, so that one run shows them all.
        std::string problems;
        for (engine::Text* t : labels) {
            if (t->text.empty() || t->color.a <= 0.0f || !t->enabled()) continue;
            if (std::string problem = Check(*t); !problem.empty())
                problems += (problems.empty() ? "" : "\n    ") + problem;
        }
        return problems;
    });
}
