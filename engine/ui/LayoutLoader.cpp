/*
 * Turns JSON layout text into factories for UI node trees and hooks them into the asset system as
 * template loaders. Text is parsed, schema-checked and scanned for unknown kinds once; the
 * resulting function then walks the shared document each time it is called and returns a fresh
 * detached tree. Building is recursive: a node gets its rectangle, the components its kind implies
 * and the optional extras, then its children, and last its registered script components. Problems
 * are logged with the layout's source and a slash-separated node path; an unusable document yields
 * an empty function, while smaller mistakes leave a default in place.
 */
#include "engine/ui/LayoutLoader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "base/Log.h"
#include "base/Translations.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutMeta.h"
#include "engine/ui/LayoutSchema.h"
#include "engine/ui/Painter.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIModelView.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

using nlohmann::json;

namespace {

// This list serves only the unknown-kind check, so it has to stay in step with the branches in
// BuildNode: a new branch without an entry here works but is reported as unknown. "empty" has no
// branch, since it adds nothing.
constexpr const char* kKinds[] = {"empty",  "panel", "image",    "text",       "button",
                                  "scroll", "grid",  "vertical", "horizontal", "model"};

// The search compares text, not pointers, because each const char* is compared with a string_view.
bool KnownKind(std::string_view k) {
    return std::find(std::begin(kKinds), std::end(kKinds), k) != std::end(kKinds);
}

// Carries the name shown in messages through the recursion. It holds a reference, so the string
// has to outlive the context and must not be moved from while the context is in use.
struct BuildContext {
    const std::string& source;
    void Error(const std::string& path, const std::string& what) const {
        base::Log::Error("Layout " + source + ": " + what + " at " + path);
    }
    // Used for a missing sprite, which still leaves a usable node; mistakes in the layout's own
    // values go through Error.
    void Warning(const std::string& path, const std::string& what) const {
        base::Log::Warning("Layout " + source + ": " + what + " at " + path);
    }
};

// Accepts a pair or a single number for both axes: [3, 4] gives (3, 4) and 5 gives (5, 5). Another
// shape, such as a three-element array, silently gives def, so callers pass the current value to
// keep it.
glm::vec2 Vec2(const json& j, glm::vec2 def) {
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number())
        return {j[0].get<float>(), j[1].get<float>()};
    if (j.is_number()) return glm::vec2(j.get<float>());
    return def;
}

// Returns false both for a missing key and for a bad colour, but only the bad one is logged. A
// missing key leaves out untouched, which is how the caller's default survives.
bool ReadColor(const json& j, const char* key, glm::vec4& out, const BuildContext& ctx,
               const std::string& path) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    if (!it->is_string() || !Painter::ParseColor(it->get<std::string>(), out)) {
        ctx.Error(path, std::string("bad colour ") + it->dump());
        return false;
    }
    return true;
}

// Each anchor has a long name and a short alias, so "upper-center" and "top" give the same value.
// An unknown name returns def without logging; a caller that wants to report it passes a def it
// can recognise.
TextAnchor ParseAnchor(std::string_view s, TextAnchor def) {
    static const std::pair<const char*, TextAnchor> names[] = {
        {"upper-left", TextAnchor::UpperLeft},
        {"upper-center", TextAnchor::UpperCenter},
        {"upper-right", TextAnchor::UpperRight},
        {"middle-left", TextAnchor::MiddleLeft},
        {"middle-center", TextAnchor::MiddleCenter},
        {"middle-right", TextAnchor::MiddleRight},
        {"lower-left", TextAnchor::LowerLeft},
        {"lower-center", TextAnchor::LowerCenter},
        {"lower-right", TextAnchor::LowerRight},
        {"top-left", TextAnchor::UpperLeft},
        {"top", TextAnchor::UpperCenter},
        {"top-right", TextAnchor::UpperRight},
        {"left", TextAnchor::MiddleLeft},
        {"center", TextAnchor::MiddleCenter},
        {"right", TextAnchor::MiddleRight},
        {"bottom-left", TextAnchor::LowerLeft},
        {"bottom", TextAnchor::LowerCenter},
        {"bottom-right", TextAnchor::LowerRight},
    };
    for (const auto& [n, a] : names)
        if (s == n) return a;
    return def;
}

// Anchor presets: anchorMin, anchorMax and the pivot that goes with them.
bool AnchorPreset(std::string_view s, glm::vec2& mn, glm::vec2& mx, glm::vec2& pivot) {
    struct P {
        const char* name;
        glm::vec2 mn, mx, pivot;
    };
    // On an axis where both anchors coincide the pivot equals the anchor, and on a stretched axis
    // it is 0.5. So "top-stretch" spans x from 0 to 1 with pivot x 0.5, while y and its pivot sit
    // at 1.
    static const P presets[] = {
        {"center", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
        {"top", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}},
        {"bottom", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}},
        {"left", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}},
        {"right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}},
        {"top-left", {0, 1}, {0, 1}, {0, 1}},
        {"top-right", {1, 1}, {1, 1}, {1, 1}},
        {"bottom-left", {0, 0}, {0, 0}, {0, 0}},
        {"bottom-right", {1, 0}, {1, 0}, {1, 0}},
        {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}},
        {"top-stretch", {0, 1}, {1, 1}, {0.5f, 1}},
        {"bottom-stretch", {0, 0}, {1, 0}, {0.5f, 0}},
        {"middle-stretch", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}},
        {"left-stretch", {0, 0}, {0, 1}, {0, 0.5f}},
        {"right-stretch", {1, 0}, {1, 1}, {1, 0.5f}},
        {"center-stretch", {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}},
    };
    // The outputs are written only on a match, so an unknown name leaves the rectangle's anchors
    // and pivot as they were.
    for (const P& p : presets)
        if (s == p.name) {
            mn = p.mn;
            mx = p.mx;
            pivot = p.pivot;
            return true;
        }
    return false;
}

// Reads "rect" from general to specific: preset, explicit anchors and pivot, size and position,
// then margins. Later keys override earlier ones, and a missing "rect" leaves the transform as it
// was created.
void ApplyRect(const json& j, RectTransform& rt, const BuildContext& ctx, const std::string& path) {
    auto it = j.find("rect");
    if (it == j.end()) return;
    const json& r = *it;
    if (!r.is_object()) {
        ctx.Error(path, "\"rect\" is not an object");
        return;
    }
    // The preset also writes the pivot, so it has to come before the three explicit keys below;
    // after them it would overwrite what they set.
    if (auto a = r.find("anchor"); a != r.end()) {
        if (!a->is_string() ||
            !AnchorPreset(a->get<std::string>(), rt.anchorMin, rt.anchorMax, rt.pivot))
            ctx.Error(path, "unknown anchor " + a->dump());
    }
    if (auto a = r.find("anchorMin"); a != r.end()) rt.anchorMin = Vec2(*a, rt.anchorMin);
    if (auto a = r.find("anchorMax"); a != r.end()) rt.anchorMax = Vec2(*a, rt.anchorMax);
    if (auto a = r.find("pivot"); a != r.end()) rt.pivot = Vec2(*a, rt.pivot);
    // Starts from the current values so that an absent key, or one Vec2 cannot read, changes
    // nothing. Both are worked on as copies and stored at the end, once anchors and pivot are
    // settled.
    glm::vec2 size = rt.sizeDelta();
    glm::vec2 pos = rt.anchoredPosition();
    if (auto a = r.find("size"); a != r.end()) size = Vec2(*a, size);
    if (auto a = r.find("pos"); a != r.end()) pos = Vec2(*a, pos);
    if (auto m = r.find("margins"); m != r.end()) {
        // left, bottom, right, top insets from the anchors, on the stretched axes.
        if (m->is_array() && m->size() == 4) {
            // The order is left, bottom, right, top, which differs from the order ReadPadding
            // uses. A non-numeric entry makes get throw a json exception, which the factory made
            // by Compile catches.
            const float l = (*m)[0].get<float>(), b = (*m)[1].get<float>(),
                        rr = (*m)[2].get<float>(), t = (*m)[3].get<float>();
            // The size is relative to the span of the anchors, so insets make it negative. With
            // left 10, right 30 and pivot 0.5, size.x is -40 and pos.x is 10 - 20 = -10, which
            // puts the edges 10 and 30 inside the anchors. An axis that is not stretched keeps its
            // "size" and "pos".
            if (rt.anchorMin.x != rt.anchorMax.x) {
                size.x = -(l + rr);
                pos.x = l + size.x * rt.pivot.x;
            }
            if (rt.anchorMin.y != rt.anchorMax.y) {
                size.y = -(b + t);
                pos.y = b + size.y * rt.pivot.y;
            }
        } else {
            ctx.Error(path, "\"margins\" needs [left, bottom, right, top]");
        }
    } else if (rt.anchorMin != rt.anchorMax && r.find("size") == r.end()) {
        // A stretched rect without a size fills its anchors exactly.
        if (rt.anchorMin.x != rt.anchorMax.x) size.x = 0;
        // Only the stretched axis is zeroed: a "top-stretch" rect without a size gets width delta
        // 0 but keeps its current height.
        if (rt.anchorMin.y != rt.anchorMax.y) size.y = 0;
    }
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
}

// Most fields fall back to the image's current value, so whatever the caller sets beforehand acts
// as the default for that kind of node, and whatever it sets afterwards cannot be overridden by
// the layout.
void ApplyImageLook(const json& look, UIImage& img, const BuildContext& ctx,
                    const std::string& path) {
    ReadColor(look, "color", img.color, ctx, path);
    if (auto s = look.find("sprite");
        s != look.end() && s->is_string() && !s->get<std::string>().empty()) {
        // The lookup happens on every build, not when the layout is compiled. If the atlas or the
        // sprite is missing, the image stays with a null sprite and the build goes on.
        const std::string atlasName = look.value("atlas", std::string("UI"));
        const std::string name = s->get<std::string>();
        SpriteAtlas* atlas = SpriteAtlas::Find(atlasName);
        img.sprite = atlas ? atlas->GetSprite(name) : nullptr;
        if (!img.sprite) ctx.Warning(path, "sprite \"" + atlasName + "/" + name + "\" not found");
    }
    const std::string type = look.value("imageType", std::string("simple"));
    if (type == "sliced") {
        img.type = UIImage::Type::Sliced;
    } else if (type == "filled") {
        img.type = UIImage::Type::Filled;
    } else if (type != "simple") {
        ctx.Error(path, "unknown imageType \"" + type + "\"");
    }
    const std::string method = look.value("fillMethod", std::string("horizontal"));
    if (method == "vertical") {
        img.fillMethod = UIImage::FillMethod::Vertical;
    } else if (method == "radial") {
        img.fillMethod = UIImage::FillMethod::Radial360;
    } else if (method != "horizontal") {
        ctx.Error(path, "unknown fillMethod \"" + method + "\"");
    }
    img.fillOrigin = look.value("fillOrigin", img.fillOrigin);
    // "fill" is a shorter spelling of "fillAmount"; when both are given, "fillAmount" wins.
    img.fillAmount = look.value("fillAmount", look.value("fill", img.fillAmount));
    img.fillClockwise = look.value("clockwise", img.fillClockwise);
    img.preserveAspect = look.value("preserveAspect", img.preserveAspect);
    img.fillCenter = look.value("fillCenter", img.fillCenter);
    img.pixelsPerUnitMultiplier = look.value("ppu", img.pixelsPerUnitMultiplier);
    img.raycastTarget = look.value("raycastTarget", img.raycastTarget);
    img.occludesScene = look.value("occludesScene", img.occludesScene);
    // Comes last so that the sprite, the image type and the multiplier are already set; BuildNode
    // has also applied the rect by then.
    if (look.value("nativeSize", false)) img.SetNativeSize();
}

void ApplyTextLook(const json& look, Text& t, const BuildContext& ctx, const std::string& path) {
    ReadColor(look, "color", t.color, ctx, path);
    // A text with words is a message of the catalogue, shown in the player's language;
    // numbers, signs and texts marked "translate": false are shown as they are.
    const std::string source = look.value("text", t.text);
    // SetMessage receives the optional "context" along with the source words. A text that
    // IsMessage refuses takes the plain path even when "translate" is true.
    if (look.value("translate", true) && base::Translations::IsMessage(source)) {
        t.SetMessage(look.value("context", std::string()), source);
    } else {
        t.text = source;
    }
    t.fontSize = look.value("fontSize", t.fontSize);
    t.font = look.value("font", t.font);
    if (auto a = look.find("align"); a != look.end()) {
        const std::string s = a->is_string() ? a->get<std::string>() : std::string();
        // The value -1 stands for "no match", so an unknown name can be logged while the label
        // keeps its alignment. A value that is not a string becomes an empty name and ends the
        // same way.
        const TextAnchor parsed = ParseAnchor(s, static_cast<TextAnchor>(-1));
        if (static_cast<int>(parsed) < 0) {
            ctx.Error(path, "unknown align " + a->dump());
        } else {
            t.alignment = parsed;
        }
    }
    t.wrap = look.value("wrap", t.wrap);
    // A label shrinks when its text does not fit its box (a long word in one language may
    // be a short one in another), down to half its size unless the layout says otherwise.
    t.bestFit = look.value("bestFit", true);
    // Depends on fontSize being set above: a size of 25 gives floor(12.5) = 12, unless the label's
    // own minSize is larger. An explicit "minSize" replaces the result, even with a smaller
    // number.
    t.minSize = look.value("minSize", std::max(t.minSize, std::floor(t.fontSize * 0.5f)));
    t.maxSize = look.value("maxSize", t.maxSize);
    t.lineSpacing = look.value("lineSpacing", t.lineSpacing);
    t.raycastTarget = look.value("raycastTarget", t.raycastTarget);
    // Either a plain switch or an object with details; giving the object turns the outline on by
    // itself, and details it omits keep the label's defaults. The shadow below follows the same
    // scheme.
    if (auto o = look.find("outline"); o != look.end()) {
        if (o->is_boolean()) {
            t.outline = o->get<bool>();
        } else if (o->is_object()) {
            t.outline = true;
            ReadColor(*o, "color", t.outlineColor, ctx, path);
            t.outlineWidth = o->value("width", t.outlineWidth);
        }
    }
    if (auto s = look.find("shadow"); s != look.end()) {
        if (s->is_boolean()) {
            t.shadow = s->get<bool>();
        } else if (s->is_object()) {
            t.shadow = true;
            ReadColor(*s, "color", t.shadowColor, ctx, path);
            if (auto off = s->find("offset"); off != s->end())
                t.shadowOffset = Vec2(*off, t.shadowOffset);
        }
    }
}

// One number pads the four sides equally; an array is left, right, top, bottom, so [10, 20, 5, 0]
// pads 10 left, 20 right and 5 at the top. A missing key or another shape gives zero padding.
RectOffset ReadPadding(const json& j) {
    RectOffset p;
    auto it = j.find("padding");
    if (it == j.end()) return p;
    if (it->is_number()) {
        p.left = p.right = p.top = p.bottom = it->get<float>();
    } else if (it->is_array() && it->size() == 4) {
        p.left = (*it)[0].get<float>();
        p.right = (*it)[1].get<float>();
        p.top = (*it)[2].get<float>();
        p.bottom = (*it)[3].get<float>();
    }
    return p;
}

// Expects one of the three group kinds: whatever is neither "grid" nor "vertical" becomes a
// horizontal row. Settings the two families share are applied at the end through the base pointer.
void ApplyLayoutGroup(const std::string& kind, Node& n, const json& j, const BuildContext& ctx,
                      const std::string& path) {
    // A named object, so that l can refer to it when "layout" is missing; each lookup then falls
    // back to the component's default.
    const json empty = json::object();
    const json& l = j.contains("layout") && j["layout"].is_object() ? j["layout"] : empty;
    LayoutGroup* group = nullptr;
    if (kind == "grid") {
        auto* g = n.AddComponent<GridLayoutGroup>();
        if (auto c = l.find("cellSize"); c != l.end()) g->cellSize = Vec2(*c, g->cellSize);
        if (auto s = l.find("spacing"); s != l.end()) g->spacing = Vec2(*s, g->spacing);
        const std::string constraint = l.value("constraint", std::string("flexible"));
        if (constraint == "columns") {
            g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        } else if (constraint == "rows") {
            g->constraint = GridLayoutGroup::Constraint::FixedRowCount;
        } else if (constraint != "flexible") {
            ctx.Error(path, "unknown grid constraint \"" + constraint + "\"");
        }
        // One "count" serves both fixed modes: it means columns with "columns" and rows with
        // "rows".
        g->constraintCount = l.value("count", g->constraintCount);
        if (l.value("startAxis", std::string("horizontal")) == "vertical")
            g->startAxis = GridLayoutGroup::Axis::Vertical;
        group = g;
    } else {
        HorizontalOrVerticalLayoutGroup* g = nullptr;
        if (kind == "vertical") {
            g = n.AddComponent<VerticalLayoutGroup>();
        } else {
            g = n.AddComponent<HorizontalLayoutGroup>();
        }
        // Here spacing is a single number along the stacking axis, whereas the grid reads a pair.
        g->spacing = l.value("spacing", g->spacing);
        g->controlChildWidth = l.value("controlWidth", g->controlChildWidth);
        g->controlChildHeight = l.value("controlHeight", g->controlChildHeight);
        g->childForceExpandWidth = l.value("expandWidth", g->childForceExpandWidth);
        g->childForceExpandHeight = l.value("expandHeight", g->childForceExpandHeight);
        group = g;
    }
    group->padding = ReadPadding(l);
    if (auto a = l.find("childAlignment"); a != l.end() && a->is_string())
        group->childAlignment = ParseAnchor(a->get<std::string>(), group->childAlignment);
}

// Decides whether a layout group also gets a background image. Other look keys alone, such as
// "imageType", do not create one.
bool HasImageLook(const json& look) {
    return look.contains("sprite") || look.contains("color");
}

// Builds one node and, by recursion, its subtree, and hands ownership to the caller. The order of
// the steps matters: the rect comes before the kind's components, children before the scroll
// content lookup, and registered components near the end. A json exception may pass through; the
// unique_ptr then frees what was built so far.
std::unique_ptr<Node> BuildNode(const json& j, const BuildContext& ctx,
                                const std::string& parentPath) {
    const std::string name = j.value("name", std::string("Node"));
    // The path exists for messages: a child "Icon" of "Shop" is reported as "Shop/Icon", and an
    // unnamed node appears as "Node".
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    const std::string kind = j.value("kind", std::string("empty"));
    auto node = RectTransform::CreateDetachedNode(name);
    Node& n = *node;
    RectTransform& rt = *n.rect();
    const json empty = json::object();
    const json& look = j.contains("look") && j["look"].is_object() ? j["look"] : empty;

    if (auto layer = j.find("layer"); layer != j.end() && layer->is_string()) {
        // A negative result means the name is unknown; the node then keeps the layer it was
        // created with.
        const int l = Layers::NameToLayer(layer->get<std::string>());
        if (l < 0) {
            ctx.Error(path, "unknown layer " + layer->dump());
        } else {
            n.SetLayer(l);
        }
    }
    ApplyRect(j, rt, ctx, path);

    // An unknown kind matches none of these branches, which is what building it as empty amounts
    // to: it still gets its rect, extras, children and components.
    if (kind == "panel" || kind == "image" || kind == "button") {
        auto* img = n.AddComponent<UIImage>();
        // Plain images let the pointer through by default, while panels and buttons catch it. Set
        // before the look is applied, so "raycastTarget" in the look can still change it.
        img->raycastTarget = kind != "image";
        ApplyImageLook(look, *img, ctx, path);
        if (kind == "button") {
            auto* b = n.AddComponent<Button>();
            b->targetGraphic = img;
            b->interactable = j.value("interactable", true);
        }
    } else if (kind == "text") {
        ApplyTextLook(look, *n.AddComponent<Text>(), ctx, path);
    } else if (kind == "grid" || kind == "vertical" || kind == "horizontal") {
        if (HasImageLook(look)) ApplyImageLook(look, *n.AddComponent<UIImage>(), ctx, path);
        ApplyLayoutGroup(kind, n, j, ctx, path);
    } else if (kind == "scroll") {
        // The scroll node is the viewport: it catches drags anywhere inside (an invisible
        // image when it has no look) and clips its content.
        auto* img = n.AddComponent<UIImage>();
        // Transparent white is only the starting value; a "color" in the look replaces it, alpha
        // included.
        img->color = glm::vec4(1, 1, 1, 0);
        ApplyImageLook(look, *img, ctx, path);
        // Set after the look on purpose: "raycastTarget": false there would otherwise let drags
        // pass through the viewport.
        img->raycastTarget = true;
        n.AddComponent<RectMask2D>();
        auto* sr = n.AddComponent<ScrollRect>();
        const json& s = j.contains("scroll") && j["scroll"].is_object() ? j["scroll"] : empty;
        sr->vertical = s.value("vertical", true);
        sr->horizontal = s.value("horizontal", false);
        sr->elasticity = s.value("elasticity", sr->elasticity);
        sr->inertia = s.value("inertia", sr->inertia);
        sr->decelerationRate = s.value("deceleration", sr->decelerationRate);
        sr->scrollSensitivity = s.value("sensitivity", sr->scrollSensitivity);
        // "elastic" has no branch and leaves the component's own default movement type.
        const std::string move = s.value("movement", std::string("elastic"));
        if (move == "clamped") {
            sr->movementType = ScrollRect::MovementType::Clamped;
        } else if (move == "unrestricted") {
            sr->movementType = ScrollRect::MovementType::Unrestricted;
        }
    } else if (kind == "model") {
        auto* mv = n.AddComponent<UIModelView>();
        Node* anchor = n.Adopt(Node::CreateDetached("Model"));
        anchor->SetLayer(Layers::UI);
        mv->model = anchor;
    }

    // The check keeps a scroll node, which already has its mask, from getting a second one.
    if (j.value("mask", false) && !n.GetComponent<RectMask2D>()) n.AddComponent<RectMask2D>();
    if (auto cv = j.find("canvas"); cv != j.end() && cv->is_object()) {
        // A world-space canvas: a panel placed in the 3D scene by its node.
        auto* canvas = n.GetOrAddComponent<Canvas>();
        // A missing "size" means 600 by 300. The canvas is switched to world space only when the
        // array holds exactly two numbers.
        const auto size = cv->value("size", std::vector<float>{600, 300});
        if (size.size() == 2) canvas->SetWorldSpace({size[0], size[1]}, cv->value("pixelWorldSize", 0.01f));
        canvas->worldTextScale = cv->value("textScale", 1.0f);
    }
    if (auto g = j.find("group"); g != j.end() && g->is_object()) {
        auto* cg = n.AddComponent<CanvasGroup>();
        cg->alpha = g->value("alpha", 1.0f);
        cg->interactable = g->value("interactable", true);
        cg->blocksRaycasts = g->value("blocksRaycasts", true);
    }
    if (auto f = j.find("fitter"); f != j.end() && f->is_object()) {
        auto* fit = n.AddComponent<ContentSizeFitter>();
        if (f->value("horizontal", std::string()) == "preferred")
            fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
        if (f->value("vertical", std::string()) == "preferred")
            fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    }
    if (auto e = j.find("element"); e != j.end() && e->is_object()) {
        auto* le = n.AddComponent<LayoutElement>();
        le->ignoreLayout = e->value("ignoreLayout", false);
        // A negative value means unset to the layout groups, so -1 leaves the size to the other
        // rules, while 0 is a real request.
        le->preferredWidth = e->value("preferredWidth", -1.0f);
        le->preferredHeight = e->value("preferredHeight", -1.0f);
    }

    // Each child is complete, registered components included, before it is adopted, so components
    // deeper in the tree are created before those of their ancestors. Entries that are not objects
    // are skipped.
    if (auto c = j.find("children"); c != j.end() && c->is_array()) {
        for (const json& child : *c)
            if (child.is_object()) n.Adopt(BuildNode(child, ctx, path));
    }
    // Has to wait for the children, because the layout may bring its own "Content" node. Without
    // one, an empty node is added that spans the full width and is pinned to the top edge; the
    // children already adopted stay where they are.
    if (kind == "scroll") {
        auto* sr = n.GetComponent<ScrollRect>();
        Node* content = n.Find("Content");
        if (!content) {
            content = n.Adopt(RectTransform::CreateDetachedNode("Content"));
            RectTransform* cr = content->rect();
            cr->anchorMin = {0, 1};
            cr->anchorMax = {1, 1};
            cr->pivot = {0.5f, 1};
            cr->SetSizeDelta({0, 0});
            cr->SetAnchoredPosition({0, 0});
        }
        sr->content = content->rect();
    }

    // Components last: they find their children already in place, and their Awake runs
    // only once the whole tree is in the scene.
    std::string components;
    // "component" may be one name or an array of names. They are created in the order written, and
    // array entries that are not strings are dropped.
    std::vector<std::string> names;
    if (auto c = j.find("component"); c != j.end()) {
        if (c->is_string()) {
            names.push_back(c->get<std::string>());
        } else if (c->is_array()) {
            for (const json& s : *c)
                if (s.is_string()) names.push_back(s.get<std::string>());
        }
    }
    const auto wi = j.find("windowInfo");
    // Without "windowInfo" this is a null json value; the reference keeps that temporary alive to
    // the end of the function, so the uses below stay valid.
    const json& windowInfo = wi != j.end() ? *wi : json();
    if (!names.empty() || wi != j.end()) {
        // Added before the registered components so that it is already on the node when they are
        // created. A "windowInfo" without a component is enough to get one.
        auto* meta = n.AddComponent<LayoutMeta>();
        meta->kind = kind;
        meta->source = ctx.source;
        meta->SetWindowInfo(windowInfo);
        // Names are joined with commas, so ["A", "B"] is stored as "A,B".
        for (const std::string& cname : names)
            meta->component += (meta->component.empty() ? "" : ",") + cname;
    }
    // An unregistered name is logged and skipped; the remaining components are still created.
    for (const std::string& cname : names) {
        if (!ComponentRegistry::Create(cname, n, windowInfo))
            ctx.Error(path, "no component registered as \"" + cname + "\"");
    }
    if (!j.value("active", true)) n.SetActive(false);
    return node;
}

// Kinds are checked once, when the file is parsed; the node is then built as "empty".
void CheckKinds(const json& j, const BuildContext& ctx, const std::string& parentPath) {
    const std::string name = j.value("name", std::string("Node"));
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    if (auto k = j.find("kind"); k != j.end() && !KnownKind(k->get<std::string>()))
        ctx.Error(path, "unknown kind " + k->dump() + " (built as empty)");
    if (auto c = j.find("children"); c != j.end())
        for (const json& child : *c) CheckKinds(child, ctx, path);
}

void LineColumn(std::string_view text, size_t byte, size_t& line, size_t& col) {
    line = 1;
    col = 1;
    // nlohmann reports the 1-based byte at which parsing stopped.
    const size_t end = std::min(text.size(), byte > 0 ? byte - 1 : 0);
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
}

}  // namespace

// Does the checks once so that the returned function only has to build. Copies of that function
// share one parsed document, which they read but do not change. An empty function means the text
// was unusable and the reason has been logged.
std::function<std::unique_ptr<Node>()> LayoutLoader::Compile(std::string_view text,
                                                             std::string source) {
    auto doc = std::make_shared<json>();
    // The parse arguments mean no callback, errors thrown as exceptions, and comments in the JSON
    // ignored. parse_error derives from json::exception, so its handler has to come first or the
    // line and column would be lost.
    try {
        *doc = json::parse(text.begin(), text.end(), nullptr, true, true);
    } catch (const json::parse_error& e) {
        size_t line = 0, col = 0;
        LineColumn(text, e.byte, line, col);
        std::ostringstream msg;
        msg << "Layout " << source << ": JSON syntax error at line " << line << ", column " << col
            << " (byte " << e.byte << "): " << e.what();
        base::Log::Error(msg.str());
        return {};
    } catch (const json::exception& e) {
        // A number too large for a double ("1e400") is refused while parsing, not a syntax
        // error: the file is unusable all the same.
        base::Log::Error("Layout " + source + ": " + e.what());
        return {};
    }
    if (!doc->is_object()) {
        base::Log::Error("Layout " + source + ": the top level is not an object");
        return {};
    }
    // A wrongly typed field makes the whole file unusable: the template counts as missing.
    if (const std::vector<std::string> errors = LayoutSchema::Check(*doc); !errors.empty()) {
        for (const std::string& e : errors) base::Log::Error("Layout " + source + ": " + e);
        base::Log::Error("Layout " + source + " is not used: " + std::to_string(errors.size()) +
                         " wrongly typed field" + (errors.size() == 1 ? "" : "s"));
        return {};
    }
    const BuildContext ctx{source};
    // Runs after the schema check, because reading a kind that is not a string would throw and no
    // handler surrounds this call. It must also precede the return below, which moves source away
    // while ctx still refers to it.
    CheckKinds(*doc, ctx, "");
    return [doc, source = std::move(source)]() -> std::unique_ptr<Node> {
        // A new context is made on each call, since the outer one refers to a parameter that is
        // gone once Compile returns; this one refers to the lambda's own copy.
        const BuildContext c{source};
        // The schema leaves nothing for the builder to trip over; should a value still not
        // convert, the tree is not made rather than the game stopped.
        try {
            return BuildNode(*doc, c, "");
        } catch (const json::exception& e) {
            base::Log::Error("Layout " + source + ": bad value: " + e.what());
            return nullptr;
        }
    };
}

// Compiles and builds once. Null means that either step failed, and the cause is in the log.
std::unique_ptr<Node> LayoutLoader::Build(std::string_view text, std::string source) {
    auto build = Compile(text, std::move(source));
    return build ? build() : nullptr;
}

// Maps a template path to its layout file: "Prefab/ui/Shop" becomes "ui/prefab/Shop", and a path
// starting with "ui/" stays as it is. An empty result means the path is not a layout. The lengths
// 10 and 3 must match the prefixes they are compared with.
std::string LayoutLoader::LayoutFileFor(std::string_view path) {
    if (path.substr(0, 10) == "Prefab/ui/") return "ui/prefab/" + std::string(path.substr(10));
    if (path.substr(0, 3) == "ui/") return std::string(path);
    return {};
}

void LayoutLoader::Install() {
    // Returns an empty function when the path is not a layout, the file cannot be loaded or
    // Compile rejects it.
    const auto loader = [](std::string_view path) -> std::function<std::unique_ptr<Node>()> {
        const std::string file = LayoutFileFor(path);
        if (file.empty()) return {};
        const std::optional<std::string> text = Assets::LoadText(file);
        if (!text) return {};
        // This name only identifies the layout in messages and in LayoutMeta; the text has already
        // been loaded.
        std::string shown = Assets::ResolveFile(file);
        if (shown.empty()) shown = file + ".json";
        return Compile(*text, shown);
    };
    // One loader serves both prefixes because LayoutFileFor tells them apart; a further prefix
    // would need a rule there as well.
    Assets::AddTemplateLoader("ui/", loader);
    Assets::AddTemplateLoader("Prefab/ui/", loader);
}

}  // namespace engine
