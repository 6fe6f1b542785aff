// Window layouts of any text: a layout either is refused as a whole (logged) or builds its
// tree without tripping over a value, and its windowInfo reads without failing.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LayoutMeta.h"
#include "ui/framework/WindowInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto build = engine::LayoutLoader::Compile(text, "fuzz.json");
    if (!build) {
        base::Log::Clear();
        return 0;
    }
    // The builder turns a value it trips over into no tree (and a log line): a layout that
    // passed its field check must build.
    const std::unique_ptr<engine::Node> tree = build();
    fuzz::Require(tree != nullptr, "a layout that passed its field check builds");
    if (const auto* meta = tree->GetComponent<engine::LayoutMeta>(); meta && meta->hasWindowInfo()) {
        WindowInfo info;
        info.Read(meta->windowInfo(), "fuzz.json");
    }
    base::Log::Clear();
    return 0;
}
