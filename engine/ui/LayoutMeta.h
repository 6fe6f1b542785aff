#pragma once
// What a layout file said about a node beyond its look: its kind, the component it named
// and its opaque "windowInfo" object, kept for the window framework to read. Only nodes
// with a component or a windowInfo carry one.
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace engine {

class LayoutMeta : public Component {
  public:
    LayoutMeta();
    ~LayoutMeta() override;

    std::string kind;
    std::string component;  // the "component" name(s), comma-separated when several
    std::string source;     // the layout file it came from

    const nlohmann::json& windowInfo() const;
    bool hasWindowInfo() const;
    void SetWindowInfo(const nlohmann::json& info);

  private:
    std::unique_ptr<nlohmann::json> windowInfo_;
};

}  // namespace engine
