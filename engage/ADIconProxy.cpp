/*
 * Hides an ad icon once its ad type needs no rewarded ad any more. Attach in code, or the factory
 * registered for layouts, sets the type that Check later tests. The RemoveAd message is listened
 * to from Awake until OnDestroy.
 */
#include "engage/ADIconProxy.h"

#include <nlohmann/json.hpp>

#include "base/EnumText.h"
#include "base/Log.h"
#include "engage/KelAdManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/ComponentRegistry.h"

ADIconProxy* ADIconProxy::Attach(engine::Node& icon, ADType type) {
    ADIconProxy* p = icon.GetOrAddComponent<ADIconProxy>();
    p->adType = type;
    // Check reads adType, so it has to follow the assignment; an inactive icon is not checked
    // here.
    if (icon.activeInHierarchy()) p->Check();
    return p;
}

void ADIconProxy::Register() {
    engine::ComponentRegistry::Register(
        "ADIconProxy",
        engine::ComponentRegistry::Factory(
            [](engine::Node& n, const nlohmann::json& info) -> engine::Component* {
                // Stays in force when the layout gives no type or an unknown name; the latter is
                // logged and the component is still added.
                ADType type = ADType::None;
                if (info.is_object() && info.contains("adType")) {
                    const nlohmann::json& v = info["adType"];
                    if (v.is_number_integer())
                        type = static_cast<ADType>(v.get<int>());
                    else if (v.is_string() && !base::TryParseEnum(v.get<std::string>(), type))
                        base::Log::Error("ADIconProxy: unknown adType " + v.get<std::string>() +
                                         " on " + n.Path());
                }
                ADIconProxy* p = n.GetOrAddComponent<ADIconProxy>();
                p->adType = type;
                return p;
            }));
}

void ADIconProxy::Awake() {
    Send::Listen<&ADIconProxy::RemoveAd>(SendType::RemoveAd, this);
    listening_ = true;
}

void ADIconProxy::OnDestroy() {
    // Unsubscribes only if Awake had subscribed.
    if (listening_) Send::Unlisten<&ADIconProxy::RemoveAd>(SendType::RemoveAd, this);
    listening_ = false;
}

void ADIconProxy::Check() {
    if (!Kel::KelAdManager::Instance().IsRemoveRewardAD(adType)) return;
    node()->SetActive(false);
    // Only this component is destroyed; the icon's node remains, hidden.
    engine::Node::Destroy(this);
}
