#pragma once
// Plugs the farm world into the game: its scene template, its sprites and its upgrade
// window. Once at start-up, before play.
class FarmViews {
  public:
    static void Install();
};
