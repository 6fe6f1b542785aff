#include "refdata/LocalAssetMgr.h"

#include "base/Log.h"

void LocalAssetMgr::Load_RefData(const std::string& name,
                                 const std::function<void(const std::optional<std::string>&)>& callback) {
    const std::string path = "refdata/" + name;
    std::optional<std::string> text = engine::Assets::LoadText(path);
    if (!text) base::Log::Error("Failed Load_RefData from " + path);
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
    const std::string full = "Prefab/ui/" + name;
    const engine::Template* t = engine::Assets::LoadTemplate(full);
    if (!t) base::Log::Error("Failed Load_UIPrefab from " + full);
    return t;
}

std::optional<std::string> LocalAssetMgr::Load_Asset(const std::string& folder, const std::string& name) {
    const std::string path = folder + "/" + name;
    std::optional<std::string> text = engine::Assets::LoadText(path);
    if (!text) base::Log::Error("Failed Load_Asset from " + path);
    return text;
}
