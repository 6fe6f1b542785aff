#pragma once
// Window templates from JSON layouts: assets/ui/Win_<Name>.json is the template
// "ui/Win_<Name>", assets/ui/prefab/<Name>.json the template "Prefab/ui/<Name>" (the window
// mask and the tap-to-close area). A layout is a tree of nodes with a name, a kind, a rect
// in reference pixels, a look and children; docs/ui-layouts.md describes the format. A file
// with a JSON syntax error is logged with its position, one with a wrongly typed field
// (LayoutSchema) with the field and its node path; either counts as missing.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Node;

class LayoutLoader {
  public:
    // Registers the "ui/" and "Prefab/ui/" template loaders with engine::Assets. Call once
    // at start-up (and again after Assets::Reset).
    static void Install();

    // The builder for a layout text, or an empty function when it is not a usable layout
    // (every reason is logged, naming `source`). Unknown kinds are logged here, once.
    static std::function<std::unique_ptr<Node>()> Compile(std::string_view text,
                                                          std::string source);
    // Compile and build one tree (nullptr when the layout is not usable).
    static std::unique_ptr<Node> Build(std::string_view text, std::string source);

    // The layout file (asset path without extension) behind a template path:
    // "ui/Win_X" -> "ui/Win_X", "Prefab/ui/X" -> "ui/prefab/X"; empty for other paths.
    static std::string LayoutFileFor(std::string_view templatePath);
};

}  // namespace engine
