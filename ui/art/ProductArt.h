#pragma once
// The candies: products ("Prefab/Product/Candy{type}_{id}", flying, sliding down the chute,
// packed into boxes and shown in windows) and the candy ropes on the cutting tables
// ("Prefab/Item/Candy{type}_Item_{id}"). Six families, each its own shape (lollipop,
// wrapped candy, star, heart, jelly cube, cane), ten flavours each, each its own colour.
#include <glm/glm.hpp>

#include <memory>
#include <string>

#include "engine/render/Mesh.h"
#include "engine/scene/Node.h"

class ProductArt {
  public:
    static constexpr int kFamilies = 6;
    static constexpr int kFlavours = 10;
    // Below an item's first child: the bone whose x scale stretches the candy rope.
    static constexpr const char* kBonePath = "Bone006/Bone007/Bone008/Bone009/Bone010";
    static constexpr const char* kStretchClip = "CandyBoneScale";
    // Length of the rope at scale 1, from the bone along +x (1.6 times that when stretched).
    static constexpr float kRopeLength = 1.7f;
    static constexpr float kProductScale = 1.25f;

    static void Register();

    static std::string ProductName(int type, int id);  // "Candy2_7"
    static std::string ItemName(int type, int id);     // "Candy2_Item_7"
    static std::unique_ptr<engine::Node> BuildProduct(int type, int id);
    static std::unique_ptr<engine::Node> BuildItem(int type, int id);

    // The flavour's main colour and the colour of its stripes and wrapper.
    static glm::vec4 FlavourColor(int id);
    static glm::vec4 AccentColor(int id);
    static std::shared_ptr<engine::Mesh> ProductMesh(int type, int id);
    // The same sweet in about a third of the triangles, for where it looks small.
    static std::shared_ptr<engine::Mesh> FarProductMesh(int type, int id);
};
