/*
 * Finds text files under the assets folder and keeps a registry of node tree builders in one
 * process-wide state. A template lookup tries the registered builders, then the remembered misses,
 * then the loaders, and stores the outcome either way. Instantiate runs a builder and hands the
 * new tree to its parent.
 */
#include "engine/assets/Assets.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "base/Paths.h"
#include "engine/core/Lifetime.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace fs = std::filesystem;

namespace engine {
namespace {
struct AssetState {
    std::map<std::string, Template, std::less<>> templates;
    std::map<std::string, bool, std::less<>> missing;  // paths a loader already refused
    std::vector<std::pair<std::string, Assets::TemplateLoader>> loaders;
};
AssetState& State() {
    static AssetState s;
    return s;
}
}  // namespace

std::string Assets::ResolveFile(std::string_view path) {
    const fs::path root = base::Paths::AssetsDir();
    std::error_code ec;
    // The path as given is tried first, so a full file name wins over one with an extension added.
    for (const char* ext : {"", ".txt", ".tsv", ".json"}) {
        fs::path p = root / (std::string(path) + ext);
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

std::optional<std::string> Assets::LoadText(std::string_view path) {
    const std::string file = ResolveFile(path);
    if (file.empty()) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void Assets::RegisterTemplate(std::string path, std::function<std::unique_ptr<Node>()> build) {
    AssetState& s = State();
    // A path refused earlier becomes available again once a builder is registered for it.
    s.missing.erase(path);
    Template t{path, std::move(build)};
    // Replacing a builder assigns into the same map node, so Template pointers handed out earlier
    // stay valid and see the new one.
    s.templates.insert_or_assign(std::move(path), std::move(t));
}

void Assets::AddTemplateLoader(std::string prefix, TemplateLoader loader) {
    State().loaders.emplace_back(std::move(prefix), std::move(loader));
}

const Template* Assets::LoadTemplate(std::string_view path) {
    AssetState& s = State();
    if (auto it = s.templates.find(path); it != s.templates.end()) return &it->second;
    if (s.missing.count(path)) return nullptr;
    for (auto& [prefix, loader] : s.loaders) {
        if (path.substr(0, prefix.size()) != prefix) continue;
        // An empty builder passes the path on to the next loader whose prefix matches, in the
        // order they were added.
        if (auto build = loader(path)) {
            RegisterTemplate(std::string(path), std::move(build));
            return &s.templates.find(path)->second;
        }
    }
    // The miss stands until the path is registered or Reset runs, so a loader has to be added
    // before its paths are first looked up.
    s.missing.emplace(std::string(path), true);
    return nullptr;
}

bool Assets::HasTemplate(std::string_view path) { return LoadTemplate(path) != nullptr; }

void Assets::Reset() {
    AssetState& s = State();
    s.templates.clear();
    s.missing.clear();
    s.loaders.clear();
}

Node* Instantiate(const Template& tpl, Node* parent) {
    std::unique_ptr<Node> tree = tpl.build ? tpl.build() : nullptr;
    // A template that builds nothing still yields a node, a placeholder named "Missing(Clone)".
    if (!tree) tree = Node::CreateDetached("Missing");
    tree->SetName(tree->name() + "(Clone)");
    Node* target = parent ? parent : Scene::Get().root();
    return target->Adopt(std::move(tree));
}

}  // namespace engine
