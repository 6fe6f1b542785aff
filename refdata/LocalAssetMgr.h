#pragma once
// The packaged-resource loader of the game: fixed path prefixes per kind of resource, and
// the game's own error line when a resource is missing.
#include <functional>
#include <optional>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "frame/Singleton.h"

namespace engine {
struct Sprite;
}

class LocalAssetMgr : public Singleton<LocalAssetMgr> {
public:
    // "refdata/" + name; the callback always runs, with nullopt when the table is missing.
    void Load_RefData(const std::string& name, const std::function<void(const std::optional<std::string>&)>& callback);
    const engine::Template* Load_UI(const std::string& name);         // "ui/Win_" + name
    const engine::Template* Load_Prefab(const std::string& path);     // "Prefab/" + path
    const engine::Template* Load_UIPrefab(const std::string& name);   // "Prefab/ui/" + name
    // A sprite of an atlas, "Atlas/" + atlas + "/" + name; nullptr (logged) when missing.
    const engine::Sprite* Load_UISprite(const std::string& atlas, const std::string& name);
    // A sound clip, "Sound/" + name; null (logged) when missing.
    engine::AudioClipPtr Load_Music(const std::string& name);
    std::optional<std::string> Load_Asset(const std::string& folder, const std::string& name);
};
