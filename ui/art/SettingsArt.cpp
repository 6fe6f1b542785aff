/*
 * Paints the settings screen's switches and small row icons and adds each to the atlas under its
 * name. Switch builds a switch in layers: FrameworkArt::Badge paints the disc and returns its
 * centre and radius, an icon function draws inside them, and the off state gets a grey disc and a
 * slash on top. The switch icons are measured in parts of that radius, while the small icons use
 * fixed pixels and so depend on the 120 by 120 size given in Register.
 */
#include "ui/art/SettingsArt.h"

#include <vector>

#include "ui/art/SpriteKit.h"
#include "ui/framework/FrameworkArt.h"

using engine::Paint;
using engine::Painter;
using namespace SpriteKit;

namespace {
const glm::vec4 kOff = Hex("#CFC4D3");

// How far below a switch's white icon its soft shadow falls.
constexpr float kIconDrop = 5;

// The shapes inside the callback must all use o and col, because Shadowed decides where and in
// what colour the silhouette goes, for the shadow as well as for the white icon. The centre moves
// left by 0.12 r to make room for the waves on the right.
void Speaker(Painter& p, glm::vec2 c, float r, const glm::vec4& badge, bool on) {
    Shadowed(badge, kIconDrop, [&](glm::vec2 o, const glm::vec4& col, bool) {
        const glm::vec2 k = c + o + glm::vec2(-0.12f * r, 0);
        p.FillPolygon({k + glm::vec2(-0.42f, -0.2f) * r, k + glm::vec2(-0.14f, -0.2f) * r,
                       k + glm::vec2(0.16f, -0.48f) * r, k + glm::vec2(0.16f, 0.48f) * r,
                       k + glm::vec2(-0.14f, 0.2f) * r, k + glm::vec2(-0.42f, 0.2f) * r},
                      col);
        if (on) {
            // An arc takes a start angle and a sweep: -42 and 84 run from -42 to 42 degrees,
            // evenly about the axis of the cone.
            p.Arc(k + glm::vec2(0.16f, 0) * r, 0.3f * r, 0.11f * r, -42, 84, col);
            p.Arc(k + glm::vec2(0.16f, 0) * r, 0.55f * r, 0.11f * r, -45, 90, col);
        }
    });
}

void Note(Painter& p, glm::vec2 c, float r, const glm::vec4& badge) {
    Shadowed(badge, kIconDrop, [&](glm::vec2 o, const glm::vec4& col, bool) {
        const glm::vec2 k = c + o;
        // The right head sits 0.1 r higher than the left one. Both stems rise by the same 0.62 r,
        // so the beam joining their tops slants by that amount too.
        const glm::vec2 h1 = k + glm::vec2(-0.28f, 0.34f) * r, h2 = k + glm::vec2(0.3f, 0.24f) * r;
        p.FillEllipse(h1, glm::vec2(0.2f, 0.15f) * r, col);
        p.FillEllipse(h2, glm::vec2(0.2f, 0.15f) * r, col);
        const float s = 0.09f * r;
        p.FillRect(h1 + glm::vec2(0.11f * r, -0.62f * r), h1 + glm::vec2(0.11f * r + s, 0), col);
        p.FillRect(h2 + glm::vec2(0.11f * r, -0.62f * r), h2 + glm::vec2(0.11f * r + s, 0), col);
        p.FillPolygon(
            {h1 + glm::vec2(0.11f * r, -0.62f * r), h2 + glm::vec2(0.11f * r + s, -0.62f * r),
             h2 + glm::vec2(0.11f * r + s, -0.44f * r), h1 + glm::vec2(0.11f * r, -0.44f * r)},
            col);
    });
}

void Phone(Painter& p, glm::vec2 c, float r, const glm::vec4& badge, bool on) {
    Shadowed(badge, kIconDrop, [&](glm::vec2 o, const glm::vec4& col, bool) {
        const glm::vec2 k = c + o;
        p.FillRoundRect(k + glm::vec2(-0.26f, -0.46f) * r, k + glm::vec2(0.26f, 0.46f) * r,
                        0.12f * r, col);
        if (on) {
            // A start of 150 with a sweep of 60 is centred on 180 degrees, the left side; -30 with
            // 60 is centred on 0, the right.
            p.Arc(k, 0.46f * r, 0.08f * r, 150, 60, col);
            p.Arc(k, 0.64f * r, 0.08f * r, 155, 50, col);
            p.Arc(k, 0.46f * r, 0.08f * r, -30, 60, col);
            p.Arc(k, 0.64f * r, 0.08f * r, -25, 50, col);
        }
    });
    // The screen and the home button, in the badge's colour.
    p.FillRoundRect(c + glm::vec2(-0.18f, -0.36f) * r, c + glm::vec2(0.18f, 0.26f) * r, 0.05f * r,
                    FrameworkArt::Darker(badge, 0.12f));
    p.FillCircle(c + glm::vec2(0, 0.36f) * r, 0.055f * r, FrameworkArt::Darker(badge, 0.12f));
}

// Badge writes c and r, so it has to run before the icon. The icon gets the badge colour in use,
// grey when off, so that its shadow and cut-outs match the disc.
void Switch(Painter& p, const glm::vec4& onColour, bool on,
            void (*icon)(Painter&, glm::vec2, float, const glm::vec4&, bool)) {
    glm::vec2 c;
    float r;
    const glm::vec4 badge = on ? onColour : kOff;
    FrameworkArt::Badge(p, badge, c, r);
    icon(p, c, r, badge, on);
    if (!on) FrameworkArt::OffSlash(p, c, r);
}

void SmallCloud(Painter& p) {
    const glm::vec4 c = Hex("#8F76C6");
    auto shape = [&](glm::vec2 o, const glm::vec4& col) {
        p.FillCircle(glm::vec2(38, 56) + o, 22, col);
        p.FillCircle(glm::vec2(62, 46) + o, 27, col);
        p.FillCircle(glm::vec2(82, 60) + o, 18, col);
        p.FillRoundRect(glm::vec2(20, 56) + o, glm::vec2(98, 80) + o, 12, col);
    };
    shape({0, 4}, WithAlpha(FrameworkArt::Darker(c, 0.5f), 0.4f));
    shape({0, 0}, kWhite);
    p.Line({60, 72}, {60, 46}, 9, c);
    p.FillPolygon({{46, 52}, {60, 36}, {74, 52}}, c);
}

void Globe(Painter& p) {
    const glm::vec4 line = Hex("#4E8FC7");
    p.FillCircle({60, 64}, 44, WithAlpha(FrameworkArt::Darker(line, 0.5f), 0.35f));
    p.FillCircle({60, 60}, 44, kWhite);
    p.Ring({60, 60}, 40, 6, line);
    p.FillEllipse({60, 60}, {17, 40}, kWhite);
    // The white ellipse reaches up to the ring's radius of 40 and paints over part of it, so the
    // ring is drawn again.
    p.Ring({60, 60}, 40, 6, line);
    p.StrokePolyline({{60, 20}, {46, 40}, {43, 60}, {46, 80}, {60, 100}}, 5, line);
    p.StrokePolyline({{60, 20}, {74, 40}, {77, 60}, {74, 80}, {60, 100}}, 5, line);
    p.Line({22, 60}, {98, 60}, 5, line);
    p.Line({28, 40}, {92, 40}, 4, line);
    p.Line({28, 80}, {92, 80}, 4, line);
}

void Gamepad(Painter& p) {
    const glm::vec4 c = Hex("#3FAE86");
    auto body = [&](glm::vec2 o, const glm::vec4& col) {
        p.FillRoundRect(glm::vec2(14, 36) + o, glm::vec2(106, 86) + o, 24, col);
        p.FillCircle(glm::vec2(32, 82) + o, 18, col);
        p.FillCircle(glm::vec2(88, 82) + o, 18, col);
    };
    body({0, 4}, WithAlpha(FrameworkArt::Darker(c, 0.5f), 0.4f));
    body({0, 0}, kWhite);
    p.FillRect({30, 56}, {50, 64}, c);
    p.FillRect({36, 50}, {44, 70}, c);
    p.FillCircle({78, 54}, 6, Hex("#FF8FB0"));
    p.FillCircle({90, 64}, 6, Hex("#FFD45E"));
}

void Check(Painter& p) {
    const glm::vec4 c = Hex("#5CC89D");
    p.FillCircle({60, 64}, 46, WithAlpha(FrameworkArt::Darker(c, 0.5f), 0.35f));
    p.FillCircle({60, 60}, 46, FrameworkArt::Darker(c, 0.3f));
    // The face is 5 pixels smaller than the disc below, which leaves a dark rim, and its gradient
    // runs from 60 - 41 = 19 to 60 + 41 = 101.
    p.FillCircle({60, 60}, 41, Paint::Linear({0, 19}, FrameworkArt::Lighter(c, 0.3f), {0, 101}, c));
    p.StrokePolyline({{38, 62}, {54, 78}, {84, 44}}, 12, kWhite);
}

void Restore(Painter& p) {
    const glm::vec4 c = Hex("#F29A4A");
    // Starting at -60 and sweeping 300 degrees leaves a gap of 60 at the top; the arrowhead sits
    // on the arc's start.
    p.Arc({60, 62}, 34, 12, -60, 300, WithAlpha(FrameworkArt::Darker(c, 0.5f), 0.35f));
    p.Arc({60, 58}, 34, 12, -60, 300, kWhite);
    p.FillPolygon({{78, 14}, {100, 40}, {70, 44}}, kWhite);
}
}  // namespace

void SettingsArt::Register() {
    FrameworkArt::Register();
    FrameworkArt::Add("UI_btn_sound_on", 230, 230,
                      [](Painter& p) { Switch(p, kMint, true, Speaker); });
    FrameworkArt::Add("UI_btn_sound_off", 230, 230,
                      [](Painter& p) { Switch(p, kMint, false, Speaker); });
    // Note has no on state, so this wrapper drops the flag to fit the icon parameter of Switch. It
    // must capture nothing, or it would no longer convert to a plain function pointer.
    auto note = [](Painter& p, glm::vec2 c, float r, const glm::vec4& badge, bool) {
        Note(p, c, r, badge);
    };
    FrameworkArt::Add("sound03", 230, 230, [note](Painter& p) { Switch(p, kSky, true, note); });
    FrameworkArt::Add("sound03_off", 230, 230,
                      [note](Painter& p) { Switch(p, kSky, false, note); });
    FrameworkArt::Add("virateOn", 230, 230, [](Painter& p) { Switch(p, kPink, true, Phone); });
    FrameworkArt::Add("virateOff", 230, 230, [](Painter& p) { Switch(p, kPink, false, Phone); });
    FrameworkArt::Add("icon_cloud", 120, 120, SmallCloud);
    FrameworkArt::Add("icon_globe", 120, 120, Globe);
    FrameworkArt::Add("icon_gamepad", 120, 120, Gamepad);
    FrameworkArt::Add("icon_check", 120, 120, Check);
    FrameworkArt::Add("icon_restore", 120, 120, Restore);
}
