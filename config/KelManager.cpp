#include "config/KelManager.h"

#include "base/Log.h"
#include "config/JsonMgr.h"
#include "engine/core/Lifetime.h"
#include "engine/services/Analytics.h"
#include "frame/LoadingTimer.h"
#include "frame/Send.h"
#include "refdata/LocalAssetMgr.h"

std::function<void()>& KelManager::KelAdManagerInit() {
    static std::function<void()> init;
    return init;
}

void KelManager::Start() {
    node()->KeepAcrossLoads();
    if (auto& adInit = KelAdManagerInit()) adInit();
    engine::Analytics::Get().OnValuesUpdated([] { ReadyJson(); });
    // The publisher bundle's attribution service has no local substitute: nothing to start.
}

void KelManager::ReadyJson() {
    if (readyJson) return;
    readyJson = true;
    engine::Lifetime::AtTeardown([] { readyJson = false; });
    if (LoadingTimer::LoadingFinished()) {
        base::Log::Info("【Json】OutTimeRead");
        return;
    }
    // A missing document has been reported by the loader; the loading screen still learns
    // that the configuration step is over.
    if (const std::optional<std::string> text =
            LocalAssetMgr::Instance().Load_Asset("Json", "Brightmill"))
        JsonMgr::Instance().ReadyJson(*text);
    Send::SendMsg(SendType::RefreshJson);
}
