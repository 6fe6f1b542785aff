#pragma once
// Tells the player, once, that a damaged saved game was repaired at start: what was kept
// (everything readable, or the last-good backup) and the name the damaged file is kept
// under. It waits for the main screen, so the loading screen's end does not take it away.
//
//   SaveRepairWindow::Sync();   // the start-up object's per-frame step
#include <cstdint>
#include <string>

#include "engine/prefs/Prefs.h"
#include "ui/framework/BaseWindowWrapper.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class SaveRepairWindow : public BaseWindowWrapper<SaveRepairWindow> {
  public:
    engine::Text* txtDesc = nullptr;
    engine::Text* txtFile = nullptr;
    engine::Button* btnOK = nullptr;

    // Opens the window once the main screen is up, when the store has a repair to report.
    static void Sync();

    // The card's texts; times in the zone `offsetSeconds` east of UTC.
    static std::string DescriptionFor(const engine::StoreRepair& repair, int64_t offsetSeconds);
    static std::string FileLineFor(const engine::StoreRepair& repair);

  protected:
    void InitCtrl() override;
    void OnPreOpen() override;
    void RefreshTexts() override { OnPreOpen(); }
    void InitMsg() override;
    void ClearMsg() override;

  private:
    void OnOKClick();
    engine::StoreRepair repair_;
};
