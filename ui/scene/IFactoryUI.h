#pragma once
// The factory lock panel as the factory view drives it. The panel class (FactoryUI)
// implements this and plugs in the way it is attached, so the scene builds and runs
// without the panels.
//
//     IFactoryUI::Attach() = [](engine::Node& n) -> IFactoryUI* { return
//     n.GetOrAddComponent<FactoryUI>(); };
#include <functional>

namespace engine {
class Node;
}
class FactoryView;

class IFactoryUI {
  public:
    virtual ~IFactoryUI() = default;
    // Keeps the view (which holds `factoryInfo` and `floorHeight`) and writes the panel.
    virtual void InitView(FactoryView* view) = 0;
    virtual void RefreshUI() = 0;
    // The factory's pending coin and its income; panels without them keep the defaults.
    virtual void RefreshCoin() {}
    virtual void RefreshIncome() {}

    // Adds the panel on the building's node "FactoryUI" unless it has one, and returns it.
    // Empty until the panels are wired in: buildings then have no panel.
    static std::function<IFactoryUI*(engine::Node&)>& Attach() {
        static std::function<IFactoryUI*(engine::Node&)> attach;
        return attach;
    }
};
