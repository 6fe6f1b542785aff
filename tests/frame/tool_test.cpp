// Small helpers: interpolation, colours, rotation about a centre, the inclusive random
// range, tolerant parsing and the conveyor curve.
#include <cmath>
#include <set>

#include "base/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/MyBezier.h"
#include "frame/ToolMgr.h"
#include "frame/Util.h"
#include "support/GameTest.h"

using ToolTest = GameTest;

// The factor is held to 0..1 first, so -0.5 and 1.5 give the two ends. The step is then cut to a
// whole number: 0.55 of 10 is 5.5, which adds 5.
TEST_F(ToolTest, IntegerInterpolationTruncates) {
    const ToolMgr& t = ToolMgr::Instance();
    EXPECT_EQ(t.Lerp(10, 20, -0.5f), 10);
    EXPECT_EQ(t.Lerp(10, 20, 1.5f), 20);
    EXPECT_EQ(t.Lerp(10, 20, 0.55f), 15);
    EXPECT_EQ(t.Lerp(20, 10, 0.55f), 15) << "toward zero: 20 + (int)(-5.5)";
    // 3000000000 does not fit in 32 bits, so this overload has to work in 64 bits throughout.
    EXPECT_EQ(t.Lerp(int64_t{0}, int64_t{3000000000}, 0.5f), int64_t{1500000000});
}

TEST_F(ToolTest, HtmlColours) {
    const ToolMgr& t = ToolMgr::Instance();
    // Six digits leave alpha at 1; eight digits give it in the last pair. Upper and lower case are
    // both accepted.
    const glm::vec4 green = t.HexToColor("#37E720");
    EXPECT_FLOAT_EQ(green.r, 0x37 / 255.0f);
    EXPECT_FLOAT_EQ(green.g, 0xE7 / 255.0f);
    EXPECT_FLOAT_EQ(green.b, 0x20 / 255.0f);
    EXPECT_FLOAT_EQ(green.a, 1.0f);
    EXPECT_FLOAT_EQ(t.HexToColor("#2e874380").a, 0x80 / 255.0f);
    // No leading #, five digits, seven digits, letters that are not hex, and no text. Each gives
    // all zeros, alpha included, and logs the input.
    for (const char* bad : {"37E720", "#37E72", "#37E7200", "#GGGGGG", ""}) {
        // Emptied for each input, so that an error left by an earlier one cannot satisfy the
        // check.
        base::Log::Clear();
        EXPECT_EQ(t.HexToColor(bad), glm::vec4(0.0f)) << bad;
        EXPECT_TRUE(base::Log::Contains(base::LogLevel::Error,
                                        std::string("Hex ") + bad + " To Color Failed!"))
            << bad;
    }
}

TEST_F(ToolTest, RotationAboutACentreKeepsTheUnturnedAxisOfTheCentre) {
    const ToolMgr& t = ToolMgr::Instance();
    const glm::vec3 c(1, 2, 3);
    // The offset from the centre is (1, 0) in x and z, and a quarter turn makes it (0, 1), giving
    // (1, 2, 4). The 9 is lost: the height comes from the centre.
    const glm::vec3 y = t.GetRotPos({2, 9, 3}, c, 90, true);
    EXPECT_NEAR(y.x, 1, 1e-5);
    EXPECT_FLOAT_EQ(y.y, 2);
    EXPECT_NEAR(y.z, 4, 1e-5);
    // With false the turn is in x and y, so the offset (1, 0) becomes (0, 1) and the result is (1,
    // 3, 3). This time z is taken from the centre.
    const glm::vec3 xy = t.GetRotPos({2, 2, 9}, c, 90, false);
    EXPECT_NEAR(xy.x, 1, 1e-5);
    EXPECT_NEAR(xy.y, 3, 1e-5);
    EXPECT_FLOAT_EQ(xy.z, 3);
}

TEST_F(ToolTest, RandomRangeIncludesBothEnds) {
    std::set<int> seen;
    // With 400 draws from four values, missing one of them by chance is practically impossible, so
    // the size check below does not make the test unsteady.
    for (int i = 0; i < 400; ++i) {
        const int v = ToolMgr::Instance().RangeWithMax(1, 4);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 4);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(ToolTest, TolerantParsing) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // Commas between digits, spaces around the number and exponents are accepted; words, empty
    // text and a second decimal point are not.
    const Case cases[] = {{"12,345.5", true, 12345.5}, {" 0.25 ", true, 0.25}, {"-3e2", true, -300},
                          {"abc", false, 0},           {"", false, 0},         {"1.2.3", false, 0}};
    for (const Case& c : cases) {
        base::Log::Clear();
        // Both start at 99, a value no case expects, so the checks prove that a failed parse
        // overwrites its output with 0.
        double d = 99;
        float f = 99;
        EXPECT_EQ(Util::TryDoubleParse(c.text, d), c.ok) << c.text;
        EXPECT_DOUBLE_EQ(d, c.value) << c.text;
        EXPECT_EQ(Util::TryFloatParse(c.text, f), c.ok) << c.text;
        EXPECT_FLOAT_EQ(f, static_cast<float>(c.value)) << c.text;
        // A failed parse logs one line, and both parsers run on each text, hence two. Success logs
        // nothing.
        EXPECT_EQ(base::Log::Count(" Error:"), c.ok ? 0u : 2u) << c.text;
    }
    base::Log::Clear();
    double d = 1;
    Util::TryDoubleParse("lots", d);
    EXPECT_TRUE(base::Log::Contains(base::LogLevel::Error,
                                    "lots Error:Input string was not in a correct format."));
    float f = 1;
    // 1e99 is a valid number but far above the largest float, about 3.4e38, so it gets the range
    // message and not the format one.
    EXPECT_FALSE(Util::TryFloatParse("1e99", f));
    EXPECT_TRUE(
        base::Log::Contains("1e99 Error:Value was either too large or too small for a Single."));
}

TEST_F(ToolTest, ConveyorCurvePassesThroughItsTrack) {
    const std::vector<glm::vec3> two = {{0, 0, 0}, {10, 0, 0}};
    const std::vector<glm::vec3> path = MyBezier::GetTrackPoint(two);
    // Two track points give ten path points. The first and last must equal the track ends exactly;
    // those between lie at x = i, within a small tolerance.
    ASSERT_EQ(path.size(), 10u);
    EXPECT_EQ(path.front(), two.front());
    EXPECT_EQ(path.back(), two.back());
    for (size_t i = 1; i + 1 < path.size(); ++i) {
        EXPECT_NEAR(path[i].x, 10.0f * static_cast<float>(i) / 10.0f, 1e-4)
            << "a straight track is walked evenly";
        EXPECT_FLOAT_EQ(path[i].y, 0.0f);
    }

    const std::vector<glm::vec3> bend = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    const std::vector<glm::vec3> control = MyBezier::PathControlPointGenerator(bend);
    // One helper point is added at each end by mirroring the neighbour: the start is 2 * (0,0,0) -
    // (1,0,0), and the end is 2 * (1,1,0) - (1,0,0). They only shape the curve, which does not
    // pass through them.
    ASSERT_EQ(control.size(), 5u);
    EXPECT_EQ(control[0], glm::vec3(-1, 0, 0));
    EXPECT_EQ(control[4], glm::vec3(1, 2, 0));
    EXPECT_EQ(MyBezier::Interp(control, 0.0f), bend[0]);
    EXPECT_EQ(MyBezier::Interp(control, 0.5f), bend[1]);
    EXPECT_EQ(MyBezier::Interp(control, 1.0f), bend[2]);
    // The parameter covers two segments, so 0.25 is halfway along the first. A straight line would
    // be at (0.5, 0) there; the curve is further right and dips below it.
    const glm::vec3 mid = MyBezier::Interp(control, 0.25f);
    EXPECT_GT(mid.x, 0.5f) << "the curve bulges toward the corner";
    EXPECT_LT(mid.y, 0.0f);

    // First and last point are equal, which marks the track as closed. The helpers are then the
    // real neighbours across the join, not mirrored points.
    const std::vector<glm::vec3> loop = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}};
    const std::vector<glm::vec3> wrapped = MyBezier::PathControlPointGenerator(loop);
    EXPECT_EQ(wrapped.front(), loop[2]) << "a closed loop wraps round";
    EXPECT_EQ(wrapped.back(), loop[1]);
}

TEST_F(ToolTest, LabelsTakeTheCompositeFormat) {
    engine::Node* n = engine::Node::Create("label");
    engine::Text* label = Util::AddMissingComponent<engine::Text>(n);
    EXPECT_EQ(Util::AddMissingComponent<engine::Text>(n), label) << "added once";
    Util::SetText(label, "LV {0}", 12);
    EXPECT_EQ(label->text, "LV 12");
    // The percent format multiplies by 100, so a factor of 3.0 reads 300%.
    Util::SetText(label, "Profit + {0:0%}", 3.0);
    EXPECT_EQ(label->text, "Profit + 300%");
    Util::SetText(label, "{0}/s");
    EXPECT_EQ(label->text, "{0}/s") << "no arguments: the text as it is";
    // A null label is simply ignored; getting past this call is the check.
    Util::SetText(nullptr, "ignored {0}", 1);
}

TEST_F(ToolTest, MissingSpritesAreReported) {
    engine::Node* n = engine::Node::Create("icon");
    engine::UIImage* image = n->AddComponent<engine::UIImage>();
    // The sprite stays null when the lookup fails, and the log names the folder and the icon, so a
    // missing image can be traced.
    Util::SetSprite(image, "no_such_icon", "UI", false);
    EXPECT_EQ(image->sprite, nullptr);
    EXPECT_TRUE(base::Log::Contains(base::LogLevel::Error, "Sprite is null UI/no_such_icon"));
}
