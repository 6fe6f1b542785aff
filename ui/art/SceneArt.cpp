/*
 * Fills the engine's shared stores with what the factory scene needs: the look goes into
 * RenderSettings, the models go in as templates under the names found in the tables.
 * RegisterSceneArt drives it all: it sets the look, registers the fixed art, then walks
 * FactoryNames and WorldIndices to register one building or portal per entry. Both lists take the
 * table entries first and then add built-in defaults, so a missing table still gives a usable set.
 * The camera template builds its node through SetUpCamera each time it runs.
 */
#include "ui/art/SceneArt.h"

#include <algorithm>
#include <sstream>

#include "engine/assets/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "ui/art/EffectsArt.h"
#include "ui/art/FactoryArt.h"
#include "ui/art/FloorArt.h"
#include "ui/art/PackingArt.h"
#include "ui/art/PortalArt.h"
#include "ui/art/ProductArt.h"

using engine::Node;

namespace {

// One column of a reference table (line 1 a description, line 2 the field names).
std::vector<std::string> Column(const char* table, const char* field) {
    std::vector<std::string> out;
    const auto text = engine::Assets::LoadText(table);
    // A table that cannot be loaded gives an empty list, as does one without the field; callers
    // then rely on their defaults.
    if (!text) return out;
    std::istringstream in(*text);
    std::string line;
    int col = -1, row = 0;
    while (std::getline(in, line)) {
        // With CRLF line ends getline leaves the carriage return in place, which would spoil the
        // last field name or value.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> cells;
        std::string cell;
        std::istringstream ls(line);
        while (std::getline(ls, cell, '\t')) cells.push_back(cell);
        if (++row == 1) continue;
        if (row == 2) {
            for (size_t i = 0; i < cells.size(); ++i)
                if (cells[i] == field) col = static_cast<int>(i);
            if (col < 0) return out;
            continue;
        }
        // Splitting drops an empty last cell, so a row can be shorter than the header. Short rows
        // and empty cells are skipped, so positions in the result need not match row numbers.
        if (static_cast<int>(cells.size()) > col && !cells[col].empty()) out.push_back(cells[col]);
    }
    return out;
}

// "Factory_2_3" -> world 2, number 3; other names take world 1's colours.
std::pair<int, int> WorldAndNumber(const std::string& name, int fallbackIndex) {
    int w = 0, n = 0;
    // The checks above zero are needed because %d also reads negative numbers. The fallback cycles
    // the number through 1 to 5, so index 7 gives {1, 3}.
    if (std::sscanf(name.c_str(), "Factory_%d_%d", &w, &n) == 2 && w > 0 && n > 0) return {w, n};
    return {1, fallbackIndex % 5 + 1};
}

void AddUnique(std::vector<std::string>& v, const std::string& s) {
    if (std::find(v.begin(), v.end(), s) == v.end()) v.push_back(s);
}

}  // namespace

std::vector<std::string> SceneArt::FactoryNames() {
    std::vector<std::string> names;
    for (const std::string& n : Column("refdata/map", "MapName")) AddUnique(names, n);
    for (int w = 1; w <= 5; ++w)
        for (int i = 1; i <= 5; ++i)
            AddUnique(names, "Factory_" + std::to_string(w) + "_" + std::to_string(i));
    return names;
}

std::vector<int> SceneArt::WorldIndices() {
    std::vector<int> out;
    for (const std::string& s : Column("refdata/world", "Index")) {
        const int v = std::atoi(s.c_str());
        // atoi gives 0 for text that is not a number, so such cells drop out here.
        if (v > 0 && std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
    }
    for (int v = 101; v <= 105; ++v)
        if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
    return out;
}

void SceneArt::ApplyFactoryLook() {
    engine::RenderSettings& rs = engine::RenderSettings::Get();
    rs.skyMode = engine::RenderSettings::SkyMode::Screen;
    rs.skyTop = glm::vec3(engine::Rgb(0x86C5F0));
    rs.skyHorizon = glm::vec3(engine::Rgb(0xDCEFFB));
    rs.skyBottom = glm::vec3(engine::Rgb(0xFFE1EA));
    rs.ambientColor = {0.37f, 0.37f, 0.44f};
    rs.ambientGroundColor = {0.31f, 0.27f, 0.3f};
    rs.fog = true;
    rs.fogColor = glm::vec3(engine::Rgb(0xE4F1FA));
    rs.fogStart = 70.0f;
    rs.fogEnd = 190.0f;
    rs.shadowDistance = 60.0f;
    rs.shadowResolution = 1024;
    rs.shadowSoftness = 1.5f;
}

// The node must not be null. Existing components and an existing sun child are reused, so a second
// call resets the values and adds no second light.
void SceneArt::SetUpCamera(Node* cameraNode) {
    cameraNode->SetPosition(kCameraPosition);
    cameraNode->SetEulerAngles(kCameraEuler);
    auto* cam = cameraNode->GetOrAddComponent<engine::Camera>();
    cam->fieldOfView = 60.0f;
    cam->farClipPlane = 400.0f;
    Node* sun = cameraNode->Find("Directional Light");
    if (!sun) sun = cameraNode->Adopt(Node::CreateDetached("Directional Light"));
    sun->SetEulerAngles(kLightEuler);
    auto* light = sun->GetOrAddComponent<engine::Light>();
    light->intensity = 0.9f;
    light->shadowStrength = 0.62f;
}

void RegisterSceneArt() {
    SceneArt::ApplyFactoryLook();
    ProductArt::Register();
    FloorArt::Register();
    PackingArt::Register();
    EffectsArt::Register();
    int i = 0;
    for (const std::string& name : SceneArt::FactoryNames()) {
        const auto [world, number] = WorldAndNumber(name, i++);
        FactoryArt::Register(name, world, number);
    }
    int w = 0;
    // The second argument is the position in the list, not the index: with no table, 101 goes in
    // with 0 and 105 with 4.
    for (int index : SceneArt::WorldIndices()) PortalArt::Register(index, w++);
    engine::Assets::RegisterTemplate("Prefab/Scene/Main Camera", [] {
        auto cam = Node::CreateDetached("Main Camera");
        SceneArt::SetUpCamera(cam.get());
        return cam;
    });
}
