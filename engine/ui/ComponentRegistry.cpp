/*
 * Maps names to factories in one shared table, through which Create builds components.
 */
#include "engine/ui/ComponentRegistry.h"

#include <nlohmann/json.hpp>

#include <map>

namespace engine {

namespace {
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Factories() {
    // Built on first use, so registrations made during static initialisation find a ready map. The
    // transparent comparator allows lookups by string_view without building a string.
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> f;
    return f;
}
}  // namespace

void ComponentRegistry::Register(std::string name, std::function<Component*(Node&)> factory) {
    Register(std::move(name),
             Factory([f = std::move(factory)](Node& n, const nlohmann::json&) { return f(n); }));
}

void ComponentRegistry::Register(std::string name, Factory factory) {
    // A later registration under the same name replaces the earlier one.
    Factories().insert_or_assign(std::move(name), std::move(factory));
}

bool ComponentRegistry::Has(std::string_view name) {
    return Factories().count(name) > 0;
}

Component* ComponentRegistry::Create(std::string_view name, Node& node,
                                     const nlohmann::json& windowInfo) {
    auto& f = Factories();
    auto it = f.find(name);
    // A name registered with an empty factory passes Has but yields nullptr here.
    if (it == f.end() || !it->second) return nullptr;
    return it->second(node, windowInfo);
}

void ComponentRegistry::Clear() {
    Factories().clear();
}

}  // namespace engine
