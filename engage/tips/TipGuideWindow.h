#pragma once
// A hint from the tip column: what is worth doing now, and for the research, the shop and
// the spin wheel a "GO" button that opens the window concerned.
//
//   TipGuideWindow::OpenWindow(record);   // a TipGuideInfo
#include "engage/tips/TipGuideInfo.h"
#include "refdata/RefEnums.h"
#include "ui/framework/TipInfoWindow.h"

class TipGuideWindow : public TipInfoWindow<TipGuideWindow, TipGuideInfo> {
  public:
    engine::Text* txtDesc = nullptr;

    // Keeps the record and opens; a record of another kind is refused.
    static void OpenWindow(TipInfo& info);
    // The window the "GO" button opens for a kind of hint; nullptr when it has none.
    static const char* TargetWindow(TipGuideType type);
    // The ribbon's text for a kind of hint.
    static const char* TitleFor(TipGuideType type);

    void Refresh() override;
    void OnOKClick() override;
    void OnCloseClick() override;

  protected:
    void InitCtrl() override;
};
