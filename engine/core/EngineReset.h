#pragma once
// Tears the whole engine and every registered singleton down: routines, the scene (running
// OnDestroy), singletons in reverse creation order, the store, the loop, the clock mode and
// the services. Afterwards the next use starts from nothing. Only tests use it, and the
// script driver's `restart`, which plays a quit and a fresh start inside one process.
namespace engine {
void ResetEngine();
}
