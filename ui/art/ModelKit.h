#pragma once
// The names every code-drawn 3D model file works with: the mesh builder, nodes, the pastel
// palette with its hex and shade helpers, pi and the gold of coins and stars. A model file
// says `using namespace ModelKit;` once instead of repeating them.
#include <glm/glm.hpp>

#include "engine/render/MeshBuilder.h"
#include "engine/render/Palette.h"
#include "engine/scene/Node.h"

namespace ModelKit {

using engine::MeshBuilder;
using engine::Node;
using engine::Palette;
using engine::Rgb;
using engine::Shade;

constexpr float kPi = 3.14159265f;

// Coins, stars and sparks.
constexpr glm::vec4 kGold = Rgb(0xFFD45C);

}  // namespace ModelKit
