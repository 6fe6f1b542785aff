#pragma once
// Sits on the ad icon of a reward button: once the purchased ad removal covers that kind
// of ad, the icon hides and the proxy removes itself, so the button reads as a free reward.
//
//   ADIconProxy::Attach(*iconNode, ADType::Offline);   // or "component": "ADIconProxy"
//                                                       // with "windowInfo": {"adType": "Offline"}
#include "engage/ADType.h"
#include "engine/scene/Component.h"
#include "frame/Send.h"

class ADIconProxy : public engine::Behaviour {
  public:
    ADType adType = ADType::None;

    static ADIconProxy* Attach(engine::Node& icon, ADType type);
    // Lets layouts name the proxy, with its kind in the node's "windowInfo": {"adType": …}.
    static void Register();

    void Check();

  protected:
    void Awake() override;
    void OnEnable() override { Check(); }
    void OnDestroy() override;

  private:
    void RemoveAd(const MsgArgs&) { Check(); }
    bool listening_ = false;
};
