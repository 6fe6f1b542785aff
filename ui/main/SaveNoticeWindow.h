#pragma once
// The notice that progress is not being saved, and why: open while the store's writes wait
// for the disk (full, read-only, no permission, failing), closed again once they reach it.
// It follows the store the way the ad overlay follows the ad bundle: Sync() once a frame.
//
//   SaveNoticeWindow::Sync();   // the start-up object's per-frame step
#include <string>

#include "engine/prefs/Prefs.h"
#include "ui/framework/BaseWindowWrapper.h"

namespace engine {
class Text;
}  // namespace engine

class SaveNoticeWindow : public BaseWindowWrapper<SaveNoticeWindow> {
  public:
    engine::Text* txtTitle = nullptr;
    engine::Text* txtDesc = nullptr;

    // Opens, refreshes or closes the notice to match the store.
    static void Sync();

    struct Notice {
        std::string title;
        std::string text;
    };
    // What the player reads for a store that is not saving.
    static Notice NoticeFor(const engine::StoreStatus& status);

  protected:
    void InitCtrl() override;
    void OnPreOpen() override;
    void RefreshTexts() override { OnPreOpen(); }

  private:
    void Refresh();
    engine::StoreStatus shown_;
};
