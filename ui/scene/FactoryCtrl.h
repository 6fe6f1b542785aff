#pragma once
// The factory scene's root: one building view per factory visited, the economy's messages
// routed to the building on screen, the slide between factories, and the portal to the
// next world.
#include <map>
#include <string>

#include "frame/Send.h"
#include "frame/Singleton.h"

namespace engine {
class Node;
}
class FactoryInfo;
class FactoryView;

class FactoryCtrl : public SceneSingleton<FactoryCtrl> {
  public:
    std::map<int, FactoryView*> viewDic;
    bool inChange = false;
    // The portal is shown instead of a factory. An instance field: the game has one
    // controller, and a fresh game must start outside the portal.
    bool inPortal = false;
    std::map<std::string, engine::Node*> portalDic;

    void Init();
    void InitFactory();
    // The view of a factory, its building taken from the pool on first need.
    FactoryView* GetView(int _factoryID, FactoryInfo* _info = nullptr);
    // The view when it exists; never makes one.
    FactoryView* FindView(int _factoryID) const;
    FactoryView* CurView() const;
    void NextFactor(bool right);
    void ShowPortal();
    void SetPortal(const std::string& nameKey);
    void MoveComplete();
    void ResetAll();
    void InitMsg();
    void ClearMsg();

    // Building template of a factory.
    static std::string FactoryTemplateName(const FactoryInfo* info);

    // Bus handlers.
    void RefreshUIMsg(const MsgArgs& args);
    void FactoryCoinChange(const MsgArgs& args);
    void FloorUpgrade(const MsgArgs& args);
    void ProduceProgress(const MsgArgs& args);
    void ProductMoveProgress(const MsgArgs& args);
    void FloorAccChange(const MsgArgs& args);
    void FloorEarn(const MsgArgs& args);
    void FactoryCoinCollect(const MsgArgs& args);
    void SpeedBoostOpen(const MsgArgs& args);
    void WorldChange(const MsgArgs& args);

  protected:
    void OnDestroy() override;

  private:
    void EnableMainCamera(bool enable);
};
