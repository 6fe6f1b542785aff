#pragma once
// Tears the whole engine and every registered singleton down (tests only): routines, the
// scene (running OnDestroy), singletons in reverse creation order, the store, the loop,
// the clock mode and the services. Afterwards the next use starts from nothing.
namespace engine {
void ResetEngineForTests();
}
