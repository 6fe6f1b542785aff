#pragma once
// The language list, opened by the settings' language button: every language the game has
// texts for, each named in its own language ("English", "简体中文", "Deutsch"), the one on
// screen ticked. Choosing one stores it, switches every open window to it and closes the
// list.
#include <cstdint>
#include <vector>

#include "ui/framework/BaseWindowWrapper.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

class LanguageWindow : public BaseWindowWrapper<LanguageWindow> {
  public:
    static constexpr const char* kItemTemplate = "Prefab/ui/LanguageItem";

    struct Item {
        int language = 0;
        engine::Button* button = nullptr;
        engine::Node* tick = nullptr;
        uint64_t listener = 0;  // its onClick listener while the window is open
    };
    engine::Button* btnClose = nullptr;
    engine::Node* listParent = nullptr;
    std::vector<Item> items;

    void OnChoose(int language);
    void OnCloseClick();

  protected:
    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

  private:
    void Fill();
};
