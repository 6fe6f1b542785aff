#pragma once
// The one live instance of a local service substitute T: made on first use, dropped at the
// engine's teardown, and ticked at the start of every frame while it lives, before the
// game's update, where a platform's own callbacks would arrive.
#include "engine/core/Lifetime.h"
#include "engine/core/Loop.h"

namespace engine {

template <class T>
class ServiceSlot {
  public:
    // make() returns a new T (a lambda in T's own Get may use T's private constructor);
    // tick(T&) runs once a frame.
    template <class Make, class Tick>
    static T& Get(Make make, Tick tick) {
        T*& s = Instance();
        if (!s) {
            s = make();
            Lifetime::AtTeardown([] { Reset(); });
            // The frame hook outlives the instance: one left behind by an earlier instance
            // goes quiet rather than ticking this one twice.
            const int generation = ++Generation();
            Loop::Get().AddPhase(Loop::Phase::Input, [generation, tick] {
                if (generation == Generation() && Instance()) tick(*Instance());
            });
        }
        return *s;
    }
    // Gone at the next Get.
    static void Reset() {
        delete Instance();
        Instance() = nullptr;
    }

  private:
    static T*& Instance() {
        static T* instance = nullptr;
        return instance;
    }
    static int& Generation() {
        static int generation = 0;
        return generation;
    }
};

}  // namespace engine
