/*
 * Hands routines to the engine with this object as owner, the same owner that a stop by name
 * passes.
 */
#include "frame/CoDelegator.h"

engine::RoutineHandle CoDelegator::Coroutine(engine::Routine routine, std::string name) {
    return engine::Routines::Start(std::move(routine), this, std::move(name));
}

void CoDelegator::StopCoroutineEx(const engine::RoutineHandle& handle) { engine::Routines::Stop(handle); }

void CoDelegator::StopCoroutineEx(const std::string& name) { engine::Routines::StopByName(this, name); }
