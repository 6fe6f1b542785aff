#pragma once
// The floor panel as the floor view drives it. The panel class (FloorUI) implements this
// and plugs in the way it is attached, so the scene builds and runs without the panels.
//
//     IFloorUI::Attach() = [](engine::Node& n) -> IFloorUI* { return
//     n.GetOrAddComponent<FloorUI>(); };
#include <functional>

namespace engine {
class Node;
}
class FloorView;

class IFloorUI {
  public:
    virtual ~IFloorUI() = default;
    // Keeps the view (which holds the floor as `floorInfo`) and writes the panel.
    virtual void InitCtrl(FloorView* floorView) = 0;
    virtual void RefreshData() = 0;
    virtual void RefreshUI() = 0;

    // Adds the panel on the node "FloorBase/productLineUI" unless it has one, and returns
    // it. Empty until the panels are wired in: floors then have no panel.
    static std::function<IFloorUI*(engine::Node&)>& Attach() {
        static std::function<IFloorUI*(engine::Node&)> attach;
        return attach;
    }
};
