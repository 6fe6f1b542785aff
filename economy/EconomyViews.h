#pragma once
// Plugs the economy's panels and windows into the game: the floor and factory panels into
// the scene's views, the prestige, new-world, new-product and card windows into the window
// manager, and their sprites into the "UI" atlas. Once at start-up, before play.
class EconomyViews {
public:
    static void Install();
};
