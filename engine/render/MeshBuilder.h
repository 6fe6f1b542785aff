#pragma once
// Builds meshes out of procedural parts with vertex colours: the models of products,
// machines, boxes and buildings are all made this way. Each shape is centred on the origin
// of the current transform (set or push one to place a part) and takes the current colour.
//
//   MeshBuilder b;
//   b.SetColor(Palette::Pink).Sphere(0.5f);
//   b.SetColor(Palette::Cream).SetTransform({0, -0.9f, 0}).Cylinder(0.06f, 1.2f, 12);
//   std::shared_ptr<Mesh> lollipop = b.BuildShared();
#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

class MeshBuilder {
public:
    // Colour of a vertex from its position and normal in the shape's own space.
    using ColorFunction = std::function<glm::vec4(const glm::vec3& pos, const glm::vec3& normal)>;

    MeshBuilder();

    // --- state used by the shapes that follow ------------------------------------------
    MeshBuilder& SetColor(const glm::vec4& color);
    // Blends from `bottom` to `top` over each following shape's own height.
    MeshBuilder& SetGradient(const glm::vec4& bottom, const glm::vec4& top);
    MeshBuilder& SetColorFunction(ColorFunction fn);
    MeshBuilder& SetTransform(const glm::mat4& m);
    // Translation, rotation (degrees, the game's z-x-y Euler order), scale.
    MeshBuilder& SetTransform(const glm::vec3& position,
                              const glm::vec3& eulerDegrees = glm::vec3(0),
                              const glm::vec3& scale = glm::vec3(1));
    MeshBuilder& ResetTransform();
    // Nested placement: the pushed transform is applied inside the current one.
    MeshBuilder& PushTransform(const glm::mat4& m);
    MeshBuilder& PushTransform(const glm::vec3& position,
                               const glm::vec3& eulerDegrees = glm::vec3(0),
                               const glm::vec3& scale = glm::vec3(1));
    MeshBuilder& PopTransform();
    const glm::mat4& transform() const { return transform_; }

    // --- shapes ---------------------------------------------------------------------------
    MeshBuilder& Box(const glm::vec3& size);
    // `segments` subdivide each rounded edge's quarter circle (even numbers look best).
    MeshBuilder& RoundedBox(const glm::vec3& size, float radius, int segments = 4);
    // A flat rectangle in the x-z plane facing +y (grounds, labels).
    MeshBuilder& Plane(const glm::vec2& size);
    // Along y, from -height/2 to +height/2.
    MeshBuilder& Cylinder(float radius, float height, int segments = 24, bool capped = true);
    // Base (radius) at -height/2, tip at +height/2; topRadius > 0 makes a truncated cone.
    MeshBuilder& Cone(float radius, float height, int segments = 24, float topRadius = 0.0f,
                      bool capped = true);
    MeshBuilder& Sphere(float radius, int segments = 24, int rings = 16);
    // Ring around the y axis in the x-z plane. arcDegrees < 360 leaves a capped open ring
    // starting at +x and turning towards +z (a candy-cane hook is 180).
    MeshBuilder& Torus(float radius, float tubeRadius, int segments = 32, int tubeSegments = 12,
                       float arcDegrees = 360.0f);
    // Along y; height is the total height including both round ends (>= 2 * radius).
    MeshBuilder& Capsule(float radius, float height, int segments = 24, int rings = 8);
    // A 2D outline in the x-y plane (any winding, simple polygon) pushed along z: the front
    // face at z = -depth/2 looks towards -z, the back at +depth/2. A bevel rounds the rims
    // with `bevelSegments` steps; keep it small against the outline's features.
    MeshBuilder& Extrude(const std::vector<glm::vec2>& outline, float depth, float bevel = 0.0f,
                         int bevelSegments = 2);
    // Revolves a profile of (radius, y) points, bottom to top, about the y axis. Start and
    // end at radius 0 for a closed solid. Corners sharper than 40 degrees stay crisp.
    MeshBuilder& Lathe(const std::vector<glm::vec2>& profile, int segments = 24);
    // A round tube along a polyline (cables, pipes, canes); ends capped when asked.
    MeshBuilder& Tube(const std::vector<glm::vec3>& path, float radius, int segments = 12,
                      bool capped = true);
    // Another mesh placed with the current transform; its own colours, or the current ones.
    MeshBuilder& Append(const Mesh& mesh, bool keepColors = true);

    // --- outlines for Extrude (counter-clockwise, centred on the origin) --------------------
    static std::vector<glm::vec2> CircleOutline(float radius, int segments = 32);
    static std::vector<glm::vec2> StarOutline(int points, float outerRadius, float innerRadius);
    // `size` wide (and a little less high), point down.
    static std::vector<glm::vec2> HeartOutline(float size, int segments = 48);
    static std::vector<glm::vec2> RoundedRectOutline(const glm::vec2& size, float radius,
                                                     int cornerSegments = 6);

    Mesh Build() const;
    std::shared_ptr<Mesh> BuildShared() const;
    size_t vertexCount() const { return vertices_.size(); }
    size_t triangleCount() const { return indices_.size() / 3; }
    void Clear();

private:
    enum class ColorMode { Solid, Gradient, Function };
    void BeginShape(float yMin, float yMax);
    uint32_t Vertex(const glm::vec3& pos, const glm::vec3& normal);
    uint32_t VertexColored(const glm::vec3& pos, const glm::vec3& normal, uint32_t color);
    void Tri(uint32_t a, uint32_t b, uint32_t c);
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    void Disc(const std::vector<glm::vec3>& ring, const glm::vec3& center, const glm::vec3& normal);
    void SetMatrix(const glm::mat4& m);

    std::vector<MeshVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<glm::mat4> stack_;
    glm::mat4 transform_{1.0f};
    glm::mat3 normalMatrix_{1.0f};
    ColorMode mode_ = ColorMode::Solid;
    glm::vec4 color_{1.0f};
    glm::vec4 top_{1.0f};
    ColorFunction fn_;
    float shapeYMin_ = 0, shapeYMax_ = 1;
};

}  // namespace engine
