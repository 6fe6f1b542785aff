#pragma once
// The publisher manager: when the analytics service reports that its remote values have
// arrived, the packaged configuration document is read, once per run and only while the
// loading screen is still up, and the loading screen is told (RefreshJson).
#include <functional>

#include "frame/Singleton.h"

class KelManager : public SceneSingleton<KelManager> {
  public:
    // The document has been handled this run.
    static inline bool readyJson = false;

    static void ReadyJson();

    // The ad gate's start-up (KelAdManager.Init), filled in by the application wiring: the
    // ad gate sits above this layer.
    static std::function<void()>& KelAdManagerInit();

  protected:
    void Start() override;
};
