#pragma once
// Runs routines on the start-up object, so that they outlive any window or view.
#include <string>

#include "engine/core/Routine.h"
#include "frame/Singleton.h"

class CoDelegator : public SceneSingleton<CoDelegator> {
public:
    engine::RoutineHandle Coroutine(engine::Routine routine, std::string name = {});
    void StopCoroutineEx(const engine::RoutineHandle& handle);
    void StopCoroutineEx(const std::string& name);
};
