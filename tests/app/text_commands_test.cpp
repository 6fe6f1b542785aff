// The driver's expect-translated on a small window with a German catalogue: what it lets
// pass, and each fault it names (a text the catalogue lacks, an English text left on a
// German screen, a label leaving its box, CJK on a German screen, Latin words on a Chinese
// one).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/GameApp.h"
#include "app/ScriptDriver.h"
#include "base/PoFile.h"
#include "base/Translations.h"
#include "engine/ui/Text.h"
#include "ui/WindowFixture.h"
#include "ui/framework/BaseWindowWrapper.h"

namespace {

// Adds nothing to the wrapper: the window's content comes wholly from the layout passed to
// AddWindow, and Instance() gives the tests its node.
class TextWin : public BaseWindowWrapper<TextWin> {};

class TextCommandsTest : public WindowFixture {
  protected:
    // Order matters here: the catalogues and the layout are registered first, German is chosen
    // before the window opens so its labels come up in German, and free_ is looked up only once
    // the window exists.
    void SetUp() override {
        WindowFixture::SetUp();
        // One catalogue serves both languages. "Shop" translates to itself, so a label that still
        // reads like its msgid can be correct, while "Settings" left as it is counts as a fault.
        const char* catalogue = R"(
msgid "Settings"
msgstr "Einstellungen"

msgid "Shop"
msgstr "Shop"

msgid "Not enough cash"
msgstr "现金不多"
)";
        base::Translations::Add("de", base::PoFile::Parse(catalogue));
        base::Translations::Add("zh_CN", base::PoFile::Parse(catalogue));
        // Free starts empty for the tests to fill. With bestFit and wrap off, a long text can
        // neither shrink nor break, so it runs past the 900 wide box.
        AddWindow<TextWin>(R"({"windowType": 1})", R"([
          { "name": "Root", "kind": "empty", "rect": { "anchor": "stretch" }, "children": [
            { "name": "Title", "kind": "text", "rect": { "anchor": "top", "size": [900, 120] },
              "look": { "text": "Settings", "fontSize": 60 } },
            { "name": "Shop", "kind": "text", "rect": { "anchor": "center", "size": [900, 120] },
              "look": { "text": "Shop", "fontSize": 60 } },
            { "name": "Free", "kind": "text", "rect": { "anchor": "bottom", "size": [900, 120] },
              "look": { "text": "", "fontSize": 60, "bestFit": false, "wrap": false } }
          ] }])");
        base::Translations::Use("de");
        WindowMgr::Instance().OpenWindow<TextWin>();
        RunFrames(2);
        free_ = TextWin::Instance()->node()->Find("Root/Free")->GetComponent<engine::Text>();
    }
    // Each call makes a new driver, so line numbers in its messages start again at 1, while the
    // app and the open window carry over.
    std::string Run(const std::string& script) {
        std::ostringstream out;
        std::istringstream in(script);
        ScriptDriver driver(app_, out);
        driver.Run(in);
        return out.str();
    }
    GameApp app_{GameOptions{}};
    // Belongs to the window's node; the tests write its text directly, past the catalogue.
    engine::Text* free_ = nullptr;
};

TEST_F(TextCommandsTest, AGermanScreenInGermanPasses) {
    free_->text = "1.5K";  // numbers read the same in every language
    EXPECT_EQ(Run("expect-translated\nexpect-translated TextWin/Root\n"), "ok\n");
}

// The check is narrowed to Free because the language changes between cases while the window stays
// open, and the other labels are not the subject.
TEST_F(TextCommandsTest, EachFaultIsNamedWithItsLabel) {
    struct Case {
        const char* name;
        const char* language;
        const char* shown;
        const char* found;
    };
    const Case cases[] = {
        {"English left on a German screen", "de", "Settings",
         "not translated into de: TextWin/Root/Free \"Settings\""},
        {"a label too long for its box", "de",
         "Einstellungen Einstellungen Einstellungen Einstellungen Einstellungen",
         "the label leaves its box: TextWin/Root/Free"},
        {"CJK on a German screen", "de", "现金不多", "CJK characters in the de screen: TextWin/Root/Free"},
        {"a Latin word on a Chinese screen", "zh_CN", "Collect",
         "a Latin word (Collect) in the zh_CN screen: TextWin/Root/Free"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        base::Translations::Use(c.language);
        free_->text = c.shown;
        const std::string out = Run("expect-translated TextWin/Root/Free\n");
        // rfind with position 0 matches only at the start, so this pins the prefix; the fault
        // itself may stand anywhere after it.
        EXPECT_EQ(out.rfind("FAIL line 1: expect-translated TextWin/Root/Free: ", 0), 0u) << out;
        EXPECT_NE(out.find(c.found), std::string::npos) << out;
    }
    // Numbers' suffixes and multipliers are no words.
    base::Translations::Use("zh_CN");
    free_->text = "x10 1.5aa +20%";
    EXPECT_EQ(Run("expect-translated TextWin/Root/Free\n"), "ok\n");
}

TEST_F(TextCommandsTest, ATextTheCatalogueLacksFailsTheCheck) {
    // The result is dropped: asking for the text is enough to record the miss. The check then
    // looks at Title, which is translated, and still fails, so misses count whichever label is
    // checked.
    base::Tr("Never translated");
    const std::string out = Run("expect-translated TextWin/Root/Title\n");
    EXPECT_NE(out.find("FAIL line 1"), std::string::npos) << out;
    EXPECT_NE(out.find("no de translation for \"Never translated\""), std::string::npos) << out;
}

}  // namespace
