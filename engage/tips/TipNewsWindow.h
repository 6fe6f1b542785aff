#pragma once
// A news tip: a headline and a short story from the candy world, read and closed.
//
//   TipNewsWindow::OpenWindow(record);   // a TipNewsInfo
#include "engage/tips/TipNewsInfo.h"
#include "ui/framework/TipInfoWindow.h"

class TipNewsWindow : public TipInfoWindow<TipNewsWindow, TipNewsInfo> {
  public:
    engine::Text* txtNewsTitle = nullptr;
    engine::Text* txtDesc = nullptr;

    // Keeps the record and opens; a record of another kind is refused.
    static void OpenWindow(TipInfo& info);

    void Refresh() override;
    void OnOKClick() override;
    void OnCloseClick() override;

  protected:
    void InitCtrl() override;
};
