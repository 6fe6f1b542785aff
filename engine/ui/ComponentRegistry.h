#pragma once
// Behaviour classes that window layouts name by their "component" key: the window
// framework registers each window class here, and the layout loader attaches it to the
// node while building the template. A factory receives the node and the node's
// "windowInfo" object (null JSON when the layout has none).
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Component;
class Node;

class ComponentRegistry {
  public:
    using Factory = std::function<Component*(Node&, const nlohmann::json& windowInfo)>;

    static void Register(std::string name, std::function<Component*(Node&)> factory);
    static void Register(std::string name, Factory factory);
    static bool Has(std::string_view name);
    // The component made by the factory registered under name; nullptr when none is.
    static Component* Create(std::string_view name, Node& node, const nlohmann::json& windowInfo);
    static void Clear();  // tests
};

}  // namespace engine
