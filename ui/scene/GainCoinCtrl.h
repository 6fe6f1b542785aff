#pragma once
// Flying reward icons: a burst of icons from a point of the screen that then fly to a
// counter (the top bar asks for them when cash or diamonds are collected).
#include <string>

#include <glm/glm.hpp>

#include "frame/Singleton.h"

class GainCoinCtrl : public SceneSingleton<GainCoinCtrl> {
  public:
    // `count` icons with sprite iconStr of the "UI" atlas, from start to final (UI world
    // positions), each carrying gain / count. Nothing for a count below 1.
    void ShowFlyEffect(double gain, const glm::vec3& start, const glm::vec3& final, int count,
                       const std::string& iconStr);
};
