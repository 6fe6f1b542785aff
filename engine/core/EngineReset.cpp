/*
 * Clears the engine's global state in a fixed order, with routines and scene objects going before
 * the services.
 */
#include "engine/core/EngineReset.h"

#include "base/Clock.h"
#include "base/Translations.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Loop.h"
#include "engine/core/Routine.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "engine/services/Analytics.h"
#include "engine/services/Haptics.h"

namespace engine {
void ResetEngine() {
    Routines::Reset();
    Scene::Reset();
    Lifetime::TearDownAll();
    // Teardown callbacks can run any code, including starting routines or touching the scene, so
    // both are cleared again.
    Routines::Reset();
    Scene::Reset();
    Prefs::Reset();
    Loop::Reset();
    Input::Reset();
    Analytics::Reset();
    Haptics::Reset();
    RenderSettings::Reset();
    base::Clock::UseSystem();
    base::Translations::Reset();
}
}  // namespace engine
