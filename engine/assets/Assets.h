#pragma once
// Packaged resources by the game's own paths ("refdata/floor", "ui/Win_MainWindow",
// "Prefab/Product/Candy1_3", "Json/Brightmill"). Text assets are files under the assets
// folder; templates are builders registered in code, or made on demand by a loader that
// owns a path prefix (window layouts read from JSON, for example). The engine reports a
// missing resource by returning nothing; the game's loader logs it in its own words.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Node;

// A template ("prefab"): a factory that builds a fresh detached node tree.
struct Template {
    std::string path;
    std::function<std::unique_ptr<Node>()> build;
};

class Assets {
public:
    // The text of a packaged file; the path may omit the extension (.txt, .tsv, .json).
    static std::optional<std::string> LoadText(std::string_view path);
    static std::string ResolveFile(std::string_view path);  // empty when missing

    static void RegisterTemplate(std::string path, std::function<std::unique_ptr<Node>()> build);
    // Loader for every path starting with prefix, asked once per path; nullptr = missing.
    using TemplateLoader = std::function<std::function<std::unique_ptr<Node>()>(std::string_view path)>;
    static void AddTemplateLoader(std::string prefix, TemplateLoader loader);
    static const Template* LoadTemplate(std::string_view path);
    static bool HasTemplate(std::string_view path);

    static void Reset();  // tests
};

// Builds a copy of the template under parent (the scene root when null), keeping the
// template's local pose relative to the parent. The copy is named after its root + "(Clone)".
Node* Instantiate(const Template& tpl, Node* parent = nullptr);

}  // namespace engine
