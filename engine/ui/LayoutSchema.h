#pragma once
// The type of every field a layout file may hold (docs/ui-layouts.md), checked before a
// tree is built from it: a layout with a wrongly typed field (`"name": 1`,
// `"active": "no"`, a size of three numbers, a font size of a million) is not used at all,
// so a window is never half built from a file that does not say what it seems to.
// Unknown fields are left alone; unknown names inside a known text field (a kind, an
// anchor, a colour) are the builder's business and only logged there.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace engine {

class LayoutSchema {
  public:
    // One message per wrongly typed field, naming the field and the node path it is at:
    //   "active" at Win/Root must be true or false, found "no"
    // Empty when every field has its type.
    static std::vector<std::string> Check(const nlohmann::json& layout);
};

}  // namespace engine
