/*
 * Flattens a canvas tree into shared vertices, indices and commands, in canvas pixels. Build sets
 * up a Context for the whole walk, and Walk visits each parent before its children, passing alpha,
 * clip and Post by value so that changes reach a node's subtree but not its siblings. BoundsOf
 * gives the box used for culling, model viewports and masks. Commands are drawn in list order, so
 * EmitGraphic may extend only the last one.
 */
#include "engine/ui/UIDrawListBuilder.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIModelView.h"

namespace engine {

namespace {

struct Context {
    UIDrawList* out;
    glm::mat4 canvasFromWorld;
    float pixelScale;
    glm::vec2 canvasSize;
    // World-space canvases keep what hangs over their edges and show no 3D models.
    bool world;
};

// A render-only transform applied after a node's own (the pressed button's shrink):
// p -> k * p + t, in canvas pixels.
struct Post {
    // Kept apart from the node's matrix, so a press changes what is drawn and not the node's
    // transform.
    float k = 1;
    glm::vec2 t{0};
    glm::vec2 Apply(glm::vec2 p) const { return p * k + t; }
};

UIClip Intersect(const UIClip& a, const UIClip& b) {
    // A disabled clip means no limit, so the other one decides alone.
    if (!a.enabled()) return b;
    if (!b.enabled()) return a;
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width),
                y1 = std::min(a.y + a.height, b.y + b.height);
    // Clips that miss each other get size 0, not a negative size, which Build uses for "no clip".
    // Spans 0..100 and 120..200 give x0 = 120, x1 = 100 and width 0.
    return UIClip{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool SameClip(const UIClip& a, const UIClip& b) {
    if (!a.enabled() && !b.enabled()) return true;
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

void BoundsOf(const glm::mat4& m, const Post& post, const Rect& r, glm::vec2& mn, glm::vec2& mx) {
    // Starts inside out, so the first corner sets both ends. All four corners are needed because a
    // turned rect's extremes can be at any of them.
    mn = glm::vec2(1e30f);
    mx = glm::vec2(-1e30f);
    const glm::vec2 corners[4] = {
        {r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}};
    for (const glm::vec2& c : corners) {
        const glm::vec2 p = post.Apply(glm::vec2(m * glm::vec4(c, 0, 1)));
        mn = glm::min(mn, p);
        mx = glm::max(mx, p);
    }
}

bool Overlaps(glm::vec2 mn, glm::vec2 mx, const UIClip& clip, glm::vec2 canvasSize, bool world) {
    // Boxes that only touch an edge still count as overlapping, here and in the clip test below.
    if (!world && (mx.x < 0 || mx.y < 0 || mn.x > canvasSize.x || mn.y > canvasSize.y)) return false;
    if (!clip.enabled()) return true;
    return !(mx.x < clip.x || mx.y < clip.y || mn.x > clip.x + clip.width ||
             mn.y > clip.y + clip.height);
}

void EmitGraphic(Context& ctx, Graphic& g, const Rect& rect, const glm::mat4& m, const Post& post,
                 float alpha, const glm::vec4& tint, const UIClip& clip) {
    const UIMesh& mesh = g.mesh(rect, ctx.pixelScale);
    if (mesh.vertices.empty()) return;
    uint32_t colors[3];
    bool visible = false;
    for (int s = 0; s < 3; ++s) {
        glm::vec4 c = g.SourceColor(s) * tint;
        c.a *= alpha;
        // The fill alone decides: with a transparent fill, the outline and shadow are not drawn
        // either.
        visible |= c.a > 0.001f && s == 0;
        colors[s] = PackColor(c);
    }
    if (!visible) return;
    UIDrawList& out = *ctx.out;
    const uint32_t base = static_cast<uint32_t>(out.vertices.size());
    // Mesh points have z = 0, so the matrix's x and y columns and its translation are enough.
    const glm::vec2 ax(m[0][0], m[0][1]), ay(m[1][0], m[1][1]), at(m[3][0], m[3][1]);
    for (const UIMeshVertex& v : mesh.vertices) {
        const glm::vec2 p = ax * v.pos.x + ay * v.pos.y + at;
        out.vertices.push_back(UIVertex{post.Apply(p), v.uv, colors[v.source < 3 ? v.source : 0]});
    }
    for (const UIMeshSegment& seg : mesh.segments) {
        if (seg.indexCount == 0) continue;
        UIDrawCmd* cmd = out.cmds.empty() ? nullptr : &out.cmds.back();
        // Merging only with the last command keeps the drawing order. Quads with textures A, B, A
        // need three commands, since joining the two A's would move one across B.
        if (!cmd || cmd->kind != UIDrawCmd::Kind::Triangles || cmd->texture != seg.texture ||
            !SameClip(cmd->clip, clip) || cmd->firstIndex + cmd->indexCount != out.indices.size()) {
            UIDrawCmd c;
            c.kind = UIDrawCmd::Kind::Triangles;
            c.texture = seg.texture;
            c.clip = clip;
            c.firstIndex = static_cast<uint32_t>(out.indices.size());
            out.cmds.push_back(c);
            cmd = &out.cmds.back();
        }
        // Mesh indices count from the mesh's own first vertex: index 2 becomes 102 when 100
        // vertices were already in the list.
        for (uint32_t i = 0; i < seg.indexCount; ++i)
            out.indices.push_back(base + mesh.indices[seg.firstIndex + i]);
        cmd->indexCount += seg.indexCount;
    }
}

// The opaque middle of an upright image, clipped: the renderer leaves the scene under it.
void AddOccluder(Context& ctx, const UIImage& image, const Rect& rect, const glm::mat4& m,
                 const Post& post, const UIClip& clip) {
    if (m[0][1] != 0.0f || m[1][0] != 0.0f) return;  // turned: not a screen rectangle
    const Rect r = image.OccludedRect(rect);
    if (r.width <= 0 || r.height <= 0) return;
    glm::vec2 mn, mx;
    BoundsOf(m, post, r, mn, mx);
    const UIClip c = Intersect(clip, UIClip{mn.x, mn.y, mx.x - mn.x, mx.y - mn.y});
    if (c.width > 0 && c.height > 0) ctx.out->occluders.push_back(c);
}

void Walk(Context& ctx, Node& n, float alpha, UIClip clip, Post post) {
    if (!n.activeSelf()) return;
    RectTransform* rt = n.rect();
    if (!rt) return;
    Graphic* graphic = nullptr;
    Button* button = nullptr;
    UIModelView* model = nullptr;
    bool mask = false;
    for (const auto& c : n.components()) {
        Component* comp = c.get();
        if (!comp->enabled() || comp->destroyed()) continue;
        if (auto* g = dynamic_cast<Graphic*>(comp)) {
            // The first enabled graphic on a node wins; for buttons and model views the last one
            // does.
            if (!graphic) graphic = g;
        } else if (auto* cg = dynamic_cast<CanvasGroup*>(comp)) {
            // Nested groups multiply: 0.5 inside 0.5 draws at 0.25.
            alpha *= cg->alpha;
        } else if (auto* b = dynamic_cast<Button*>(comp)) {
            button = b;
        } else if (auto* mv = dynamic_cast<UIModelView*>(comp)) {
            model = mv;
        } else if (dynamic_cast<RectMask2D*>(comp)) {
            mask = true;
        }
    }
    if (alpha <= 0.001f) return;
    const Rect rect = rt->rect();
    const glm::mat4 m = ctx.canvasFromWorld * n.localToWorld();
    glm::vec4 tint(1);
    if (button) {
        const float s = button->CurrentScale();
        if (s != 1.0f) {
            // The centre must be taken through the old Post before that is changed. Scaling about
            // it keeps it in place: with s = 0.9, centre x 200 and no earlier Post, t is 20 and k
            // is 0.9, so 200 stays at 200 and 100 moves to 110. Children inherit the result and
            // shrink with the button.
            const glm::vec2 c = post.Apply(glm::vec2(m * glm::vec4(rect.center(), 0, 1)));
            post.t = post.t * s + c * (1 - s);
            post.k *= s;
        }
        tint = button->CurrentTint();
    }
    glm::vec2 mn, mx;
    // mn and mx are set only for these three kinds of node, so a new use of them below must be
    // added to this condition.
    if (graphic || model || mask) BoundsOf(m, post, rect, mn, mx);
    if (graphic && Overlaps(mn, mx, clip, ctx.canvasSize, ctx.world)) {
        // The tint stops at the graphic the button names on this same node; unlike the shrink, it
        // is not passed to children.
        const bool tinted = button && button->graphic() == graphic;
        EmitGraphic(ctx, *graphic, rect, m, post, alpha, tinted ? tint : glm::vec4(1), clip);
        if (auto* image = dynamic_cast<UIImage*>(graphic);
            image && image->occludesScene && !ctx.world && alpha >= 0.999f)
            AddOccluder(ctx, *image, rect, m, post, clip);
    }
    if (model && model->model && !ctx.world && Overlaps(mn, mx, clip, ctx.canvasSize, false)) {
        UIDrawCmd c;
        c.kind = UIDrawCmd::Kind::Model;
        c.model = model->model;
        // The viewport is the whole rect and the clip is kept apart, so a partly masked model is
        // cut off, not squeezed. Triangles that follow start a new command because the kind
        // differs.
        c.viewport = UIClip{mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
        c.clip = clip;
        c.firstIndex = static_cast<uint32_t>(ctx.out->indices.size());
        ctx.out->cmds.push_back(c);
    }
    if (mask) {
        // Narrowed only after this node's own graphic is emitted, so a mask clips its children and
        // not itself. A turned mask clips to its bounding box.
        clip = Intersect(clip, UIClip{mn.x, mn.y, mx.x - mn.x, mx.y - mn.y});
        if (clip.width <= 0 || clip.height <= 0) return;
    }
    for (const auto& child : n.children()) Walk(ctx, *child, alpha, clip, post);
}

}  // namespace

void UIDrawListBuilder::Build(Canvas& canvas, UIDrawList& out) {
    out.Clear();
    out.canvasSize = canvas.canvasSize();
    Node* root = canvas.node();
    if (!root) return;
    Context ctx;
    ctx.out = &out;
    ctx.canvasSize = out.canvasSize;
    // Moves the origin from the root's local zero by half the canvas: on a 1920 by 1080 canvas,
    // root point (0, 0) lands at (960, 540).
    ctx.canvasFromWorld = glm::translate(glm::mat4(1.0f), glm::vec3(out.canvasSize * 0.5f, 0.0f)) *
                          root->worldToLocal();
    ctx.pixelScale = canvas.scaleFactor();
    ctx.world = canvas.worldSpace();
    // The negative size stands for no clip until a mask sets one.
    Walk(ctx, *root, 1.0f, UIClip{0, 0, -1, -1}, Post{});
}

}  // namespace engine
