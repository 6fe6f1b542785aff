/*
 * Maps short resource names to packaged paths, loads them through the engine and logs an error
 * when nothing is found. The methods are independent and keep no state or cache here. A missing
 * resource is handed back as null or nullopt, so callers must test the result.
 */
#include "refdata/LocalAssetMgr.h"

#include "base/Log.h"
#include "base/StringFormat.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/ui/SpriteAtlas.h"

void LocalAssetMgr::Load_RefData(const std::string& name,
                                 const std::function<void(const std::optional<std::string>&)>& callback) {
    const std::string path = "refdata/" + name;
    std::optional<std::string> text = engine::Assets::LoadText(path);
    if (!text) base::Log::Error("Failed Load_RefData from " + path);
    // Runs before Load_RefData returns, so a callback may capture the caller's locals by
    // reference, as the table loader does.
    callback(text);
}

const engine::Template* LocalAssetMgr::Load_UI(const std::string& name) {
    const std::string path = "ui/Win_" + name;
    const engine::Template* t = engine::Assets::LoadTemplate(path);
    if (!t) base::Log::Error("Failed UIPrb_Local from " + path);
    return t;
}

const engine::Template* LocalAssetMgr::Load_Prefab(const std::string& path) {
    const std::string full = "Prefab/" + path;
    const engine::Template* t = engine::Assets::LoadTemplate(full);
    if (!t) base::Log::Error("Failed Load_Prefab from " + full);
    return t;
}

const engine::Template* LocalAssetMgr::Load_UIPrefab(const std::string& name) {
    // "UpgradeView" gives "Prefab/ui/UpgradeView", the same template Load_Prefab finds for
    // "ui/UpgradeView".
    const std::string full = "Prefab/ui/" + name;
    const engine::Template* t = engine::Assets::LoadTemplate(full);
    if (!t) base::Log::Error("Failed Load_UIPrefab from " + full);
    return t;
}

std::optional<std::string> LocalAssetMgr::Load_Asset(const std::string& folder, const std::string& name) {
    // The folder comes from the caller, so no fixed prefix is added.
    const std::string path = folder + "/" + name;
    std::optional<std::string> text = engine::Assets::LoadText(path);
    if (!text) base::Log::Error("Failed Load_Asset from " + path);
    return text;
}

const engine::Sprite* LocalAssetMgr::Load_UISprite(const std::string& atlas, const std::string& name) {
    // Atlas "UI" and name "coin_02" give "Atlas/UI/coin_02".
    const std::string path = base::Format("Atlas/{0}/{1}", atlas, name);
    const engine::Sprite* sprite = engine::SpriteAtlas::FindSprite(path);
    if (!sprite) base::Log::Error("Load_UISprite: sprite = " + path + ", failed!");
    return sprite;
}

engine::AudioClipPtr LocalAssetMgr::Load_Music(const std::string& name) {
    const std::string path = "Sound/" + name;
    engine::AudioClipPtr clip = engine::AudioLibrary::Load(path);
    // Only logged; the null clip still goes back to the caller.
    if (!clip) base::Log::Error("Failed Load_Music from " + path);
    return clip;
}
