// The text engine: font fallback across scripts, glyph rasterising, measuring, wrapping,
// line breaks, alignment, best fit and the missing-font path.
#include <gtest/gtest.h>

#include <string>

#include "base/Log.h"
#include "engine/text/Font.h"
#include "engine/text/FontFace.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextShaper.h"

using namespace engine;

namespace {

// A fatal gtest assertion needs a function returning void, so the check here is an EXPECT whose
// message names the font packages to install.
Font& DefaultFont() {
    Font* f = FontLibrary::Get().Default();
    EXPECT_TRUE(f && f->valid())
        << "the game's fonts (fonts-quicksand, fonts-noto-cjk) are not installed";
    return *f;
}

// The shaped text is gone once this returns, and the first and last of each line are indices into
// its glyphs. Tests that need the source text of a line therefore shape it themselves and keep the
// result.
TextLayoutResult Lay(std::string_view text, TextLayoutSettings s) {
    ShapedText shaped;
    TextShaper::Shape(DefaultFont(), text, shaped);
    TextLayoutResult r;
    TextLayout::Layout(shaped, s, r);
    return r;
}

// The text of each line, rebuilt from the glyphs' source offsets.
std::vector<std::string> LineTexts(std::string_view text, const ShapedText& shaped,
                                   const TextLayoutResult& r) {
    std::vector<std::string> out;
    for (const TextLine& l : r.lines) {
        // An empty line has no glyph to take an offset from, and at the end of the text its first
        // index could lie past the last glyph.
        if (l.first == l.last) {
            out.emplace_back();
            continue;
        }
        // A cluster is the byte offset of a glyph's source text, and last is one past the line's
        // final glyph. A line thus runs up to the start of the next one, or to the end of the
        // text. If "Etagen 1-5" breaks after the space, the lines are bytes 0 to 7 and 7 to 10.
        const uint32_t a = shaped.glyphs[l.first].cluster;
        const uint32_t b = l.last < shaped.glyphs.size() ? shaped.glyphs[l.last].cluster
                                                         : static_cast<uint32_t>(text.size());
        out.emplace_back(text.substr(a, b - a));
    }
    return out;
}

TEST(TextFonts, LatinUsesTheRoundedFaceAndOtherScriptsFindAFace) {
    Font& font = DefaultFont();
    const std::string latin = font.FaceFor('A')->family();
    EXPECT_TRUE(latin == "Quicksand" || latin == "Comfortaa") << latin;

    struct Case {
        const char* text;
        const char* familyPart;  // expected in the family name of every glyph's face ("" = any)
    } cases[] = {
        {"现金不多", "CJK"},   {"钻石不多", "CJK"},   {"随机礼物", "CJK"}, {"购买失败", "CJK"},
        {"こんにちは", "CJK"}, {"안녕하세요", "CJK"}, {"Привет", ""},      {"Coins 1.23K", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ShapedText shaped;
        TextShaper::Shape(font, c.text, shaped);
        ASSERT_FALSE(shaped.glyphs.empty());
        for (const ShapedGlyph& g : shaped.glyphs) {
            if (g.flags & ShapedGlyph::kSpace) continue;
            ASSERT_NE(g.face, nullptr);
            // Glyph 0 is the font's "missing character" box, so any other id shows that fallback
            // found a face that really has the character.
            EXPECT_NE(g.gid, 0u) << "missing glyph in " << g.face->family();
            // Searching for "" succeeds at position 0, so the Cyrillic and Latin cases accept any
            // family and check only that glyphs exist.
            EXPECT_NE(g.face->family().find(c.familyPart), std::string::npos) << g.face->family();
            EXPECT_GT(g.advance, 0);
        }
    }
}

TEST(TextFonts, ChineseWordGivesFourDrawableGlyphs) {
    TextLayoutSettings s;
    s.fontSize = 48;
    s.extents = {600, 100};
    const TextLayoutResult r = Lay("现金不多", s);
    ASSERT_EQ(r.glyphs.size(), 4u);
    for (const PlacedGlyph& g : r.glyphs) {
        // The lookup uses the size the text was laid out at, so this is the bitmap that belongs to
        // these positions.
        const Glyph& bitmap = GlyphAtlas::Get().Find(g.face, g.gid, 48);
        EXPECT_NE(bitmap.page, nullptr);
        EXPECT_GT(bitmap.width, 10);
        EXPECT_GT(bitmap.height, 10);
    }
    // Ideographs are about one em wide each.
    EXPECT_NEAR(r.size.x, 4 * 48, 48 * 0.5f);
    EXPECT_GT(r.size.y, 40);
}

TEST(TextFonts, ThaiFallsBackToASystemFace) {
    // U+0E01 is the first Thai letter. Where no face covers it the test is skipped, since the
    // result would depend on the machine and not on the code.
    if (!FontLibrary::Get().FallbackFor(0x0E01))
        GTEST_SKIP() << "no Thai font installed on this machine";
    ShapedText shaped;
    TextShaper::Shape(DefaultFont(), "สวัสดี", shaped);
    ASSERT_FALSE(shaped.glyphs.empty());
    for (const ShapedGlyph& g : shaped.glyphs) EXPECT_NE(g.gid, 0u);
}

// The text is shaped once and laid out twice, because shaping takes neither the width nor the wrap
// setting.
TEST(TextLayoutTest, LongSentenceWrapsAtWordsToTheRectWidth) {
    const std::string text =
        "Collect the cash from every floor, then upgrade the candy machines to earn even more "
        "coins per second.";
    ShapedText shaped;
    TextShaper::Shape(DefaultFont(), text, shaped);
    TextLayoutSettings s;
    s.fontSize = 40;
    s.extents = {420, 1000};
    TextLayoutResult r;
    TextLayout::Layout(shaped, s, r);
    // With three lines or more there is at least one line that both starts and ends at a wrap.
    ASSERT_GE(r.lines.size(), 3u);
    const std::vector<std::string> lines = LineTexts(text, shaped, r);
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Every line but the last ends at a space (kept at its end): no word is cut.
        if (i + 1 < lines.size()) {
            EXPECT_EQ(lines[i].back(), ' ') << lines[i];
        }
        joined += lines[i];
    }
    // Joining the lines must give back the exact text, so no byte is lost or repeated at a break.
    EXPECT_EQ(joined, text);
    for (const TextLine& l : r.lines) EXPECT_LE(l.width, 420.01f);
    for (const PlacedGlyph& g : r.glyphs) EXPECT_LT(g.pen.x, 420);
    // Unwrapped, the same text is one long line.
    s.wrap = false;
    // The result object still holds the wrapped lines, so a count of one also shows that Layout
    // replaces old contents instead of adding to them.
    TextLayout::Layout(shaped, s, r);
    EXPECT_EQ(r.lines.size(), 1u);
    EXPECT_GT(r.size.x, 1000);
}

// In the ideograph case 200 / 48 leaves room for four per line, so twelve need three lines. A
// newline at the very end opens one more, empty line, which is why that case expects two.
TEST(TextLayoutTest, LinesBreakAtNewlinesAndBetweenIdeographs) {
    struct Case {
        const char* text;
        float width;
        size_t lines;
    } cases[] = {
        {"Cash\nDiamonds", 1000, 2},
        {"A\n\nB", 1000, 3},
        {"Ends with a break\n", 1000, 2},
        {"现金不多现金不多现金不多", 200, 3},            // four ideographs of 48 px per line
        {"Supercalifragilisticexpialidocious", 200, 0},  // no break point: cut inside the word
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextLayoutSettings s;
        s.fontSize = 48;
        s.extents = {c.width, 2000};
        const TextLayoutResult r = Lay(c.text, s);
        // A count of 0 marks the case whose exact number depends on the font's letter widths; it
        // only has to be cut at least once.
        if (c.lines) {
            EXPECT_EQ(r.lines.size(), c.lines);
        } else {
            EXPECT_GE(r.lines.size(), 2u);
        }
        for (const TextLine& l : r.lines) EXPECT_LE(l.width, c.width + 0.01f);
    }
}

TEST(TextLayoutTest, AMinusSignStaysWithItsNumberAndARangeWithItsEnd) {
    for (const char* text : {"Preis -6.25%", "价格-6.25%", "Etagen 1-5"}) {
        SCOPED_TRACE(text);
        ShapedText shaped;
        TextShaper::Shape(DefaultFont(), text, shaped);
        TextLayoutSettings s;
        s.fontSize = 48;
        // Narrow enough that the text must break somewhere.
        std::vector<TextLine> scratch;
        // Three quarters of the text's own measured width forces a break whatever the font's
        // metrics are.
        s.extents = {TextLayout::Measure(shaped, 48, 0, 1, scratch).x * 0.75f, 2000};
        TextLayoutResult r;
        TextLayout::Layout(shaped, s, r);
        ASSERT_GE(r.lines.size(), 2u);
        for (const std::string& line : LineTexts(text, shaped, r)) {
            // A break before the minus sign is fine, as it takes the number along; one after it
            // would leave the sign behind and change how the number reads.
            EXPECT_NE(line.back(), '-') << line;  // never "-" at a line's end before a digit
        }
    }
}

// The same word goes through three outcomes: shrunk to fit whole, cut at full size with best fit
// off, and cut at the minimum size when the box is too narrow even for that. The cutsWord flag of
// the first line tells a cut from an ordinary wrap.
TEST(TextLayoutTest, BestFitShrinksALongWordRatherThanCutIt) {
    // One German word wider than the box at the label's size, in a wrapping label whose
    // height would take the cut lines.
    TextLayoutSettings s;
    s.fontSize = 60;
    s.extents = {300, 400};
    s.bestFit = true;
    s.minSize = 20;
    const TextLayoutResult fitted = Lay("Süßwarenfabrik", s);
    EXPECT_LT(fitted.fontSize, 60);
    EXPECT_EQ(fitted.lines.size(), 1u);
    EXPECT_FALSE(fitted.lines.front().cutsWord);
    EXPECT_LE(fitted.size.x, 300.5f);
    // Without best fit it is cut, and says so.
    s.bestFit = false;
    const TextLayoutResult cut = Lay("Süßwarenfabrik", s);
    ASSERT_GE(cut.lines.size(), 2u);
    EXPECT_TRUE(cut.lines.front().cutsWord);
    // Where even the smallest size cannot hold the word, it is cut at that size.
    s.bestFit = true;
    // At 60 wide the word does not fit even at size 20, so the search must stop at minSize and not
    // go below it.
    s.extents = {60, 400};
    const TextLayoutResult smallest = Lay("Süßwarenfabrik", s);
    EXPECT_EQ(smallest.fontSize, 20);
    EXPECT_TRUE(smallest.lines.front().cutsWord);
}

TEST(TextLayoutTest, AlignmentPlacesTheBlockInsideTheRect) {
    TextLayoutSettings s;
    s.fontSize = 40;
    s.extents = {600, 300};
    s.alignment = TextAnchor::UpperLeft;
    const TextLayoutResult left = Lay("1.23K", s);
    s.alignment = TextAnchor::MiddleCenter;
    const TextLayoutResult centre = Lay("1.23K", s);
    s.alignment = TextAnchor::LowerRight;
    const TextLayoutResult right = Lay("1.23K", s);
    const float w = left.size.x;
    // A width near zero would make the checks below pass with hardly any text laid out.
    ASSERT_GT(w, 40);
    EXPECT_NEAR(left.origin.x, 0, 0.01f);
    // Centring splits the free space evenly: a text 100 wide in the 600 rect starts at 250, and
    // right alignment starts it at 500.
    EXPECT_NEAR(centre.origin.x, (600 - w) / 2, 0.01f);
    EXPECT_NEAR(right.origin.x, 600 - w, 0.01f);
    EXPECT_NEAR(left.origin.y, 0, 0.01f);
    EXPECT_NEAR(centre.origin.y, (300 - centre.size.y) / 2, 0.01f);
    EXPECT_NEAR(right.origin.y, 300 - right.size.y, 0.01f);
    // Same glyphs, shifted.
    ASSERT_EQ(left.glyphs.size(), right.glyphs.size());
    // Pen positions already include the block's origin, so they differ by exactly the free width.
    EXPECT_NEAR(right.glyphs[0].pen.x - left.glyphs[0].pen.x, 600 - w, 0.01f);
}

TEST(TextLayoutTest, BestFitShrinksUntilTheTextFits) {
    TextLayoutSettings s;
    s.fontSize = 80;
    s.extents = {300, 100};
    // Without wrapping the text cannot use more lines, so the width decides the size.
    s.wrap = false;
    s.bestFit = true;
    s.minSize = 10;
    const TextLayoutResult fit = Lay("999.99aa per second", s);
    EXPECT_LT(fit.fontSize, 80);
    EXPECT_GE(fit.fontSize, 10);
    EXPECT_LE(fit.size.x, 300.5f);
    // One size up would not fit.
    s.bestFit = false;
    s.fontSize = fit.fontSize + 1;
    // Too wide at one size larger means the search stopped at the largest whole size that fits,
    // not merely at some size that does.
    EXPECT_GT(Lay("999.99aa per second", s).size.x, 300);
    // A short text keeps its size.
    s.bestFit = true;
    s.fontSize = 80;
    // The requested size is the upper limit, and a text that fits at it is left alone.
    EXPECT_FLOAT_EQ(Lay("1K", s).fontSize, 80);
}

TEST(TextLayoutTest, MeasureGrowsWithTheTextAndTheSize) {
    ShapedText a, b;
    TextShaper::Shape(DefaultFont(), "1K", a);
    TextShaper::Shape(DefaultFont(), "1000.5K", b);
    std::vector<TextLine> lines;
    const glm::vec2 sa = TextLayout::Measure(a, 40, 0, 1, lines);
    const glm::vec2 sb = TextLayout::Measure(b, 40, 0, 1, lines);
    const glm::vec2 sb2 = TextLayout::Measure(b, 80, 0, 1, lines);
    EXPECT_GT(sb.x, sa.x * 2);
    // Doubling the size must double the width almost exactly, which rounding each advance to whole
    // pixels could break.
    EXPECT_NEAR(sb2.x, sb.x * 2, 0.01f);
    EXPECT_NEAR(sa.y, sb.y, 0.01f);
    // Two lines with double spacing are taller than two with single spacing.
    ShapedText two;
    TextShaper::Shape(DefaultFont(), "a\nb", two);
    // The fourth argument is the line spacing factor. Going from 1 to 2 adds about one line height
    // at size 40, and the margin of 30 leaves room for differences between fonts.
    EXPECT_GT(TextLayout::Measure(two, 40, 0, 2, lines).y,
              TextLayout::Measure(two, 40, 0, 1, lines).y + 30);
}

TEST(TextLayoutTest, OutlinedGlyphIsWiderThanThePlainOne) {
    ShapedText shaped;
    TextShaper::Shape(DefaultFont(), "8", shaped);
    ASSERT_EQ(shaped.glyphs.size(), 1u);
    const Glyph& plain = GlyphAtlas::Get().Find(shaped.glyphs[0].face, shaped.glyphs[0].gid, 40, 0);
    const Glyph& outlined =
        GlyphAtlas::Get().Find(shaped.glyphs[0].face, shaped.glyphs[0].gid, 40, 3);
    // An outline of 3 adds 3 pixels on both sides: the bitmap grows by 6 and its left edge moves 3
    // further left.
    EXPECT_EQ(outlined.width, plain.width + 6);
    EXPECT_EQ(outlined.left, plain.left - 3);
    // Cached: the same request gives the same slot.
    EXPECT_EQ(&GlyphAtlas::Get().Find(shaped.glyphs[0].face, shaped.glyphs[0].gid, 40, 0), &plain);
}

// The family name must not be asked for by another test in the same process: its single message
// would then already be spent, Clear would remove it, and the count here would be 0.
TEST(TextFonts, MissingFamilyLogsOnceAndGivesNoFont) {
    base::Log::SetEcho(false);
    base::Log::Clear();
    EXPECT_EQ(FontLibrary::Get().Find("Brightmill No Such Family"), nullptr);
    EXPECT_EQ(FontLibrary::Get().Find("Brightmill No Such Family"), nullptr);
    EXPECT_EQ(base::Log::Count("Font not found: Brightmill No Such Family"), 1u);
}

}  // namespace
