#pragma once
// The column of tip buttons on the main screen: each ShowTip message puts its record on a
// free button (made from the "tip" template when none is free); the column is as tall as
// the buttons it shows.
#include <vector>

#include "engine/scene/Component.h"
#include "frame/Send.h"

namespace engine {
class GridLayoutGroup;
}
class TipBtnView;

class TipPanel : public engine::Behaviour {
  public:
    static constexpr const char* kTipTemplate = "Prefab/ui/tip";

    engine::GridLayoutGroup* grid = nullptr;
    std::vector<TipBtnView*> viewList;
    int activeCount = 0;

    void InitCtrl();
    void OnPreOpen() { RefreshHeight(); }
    void OnOpen() {}
    void InitMsg();
    void ClearMsg();
    void RefreshHeight();
    // [TipInfo*]
    void ShowTip(const MsgArgs& args);
};
