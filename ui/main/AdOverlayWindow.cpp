#include "ui/main/AdOverlayWindow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/services/AdBundle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "ui/settings/SoundMgr.h"

void AdOverlayWindow::Install() {
    engine::AdBundle::Get().AddListener([] { Sync(); });
}

void AdOverlayWindow::Sync() {
    if (!WindowMgr::HasInstance()) return;
    WindowMgr& mgr = WindowMgr::Instance();
    const bool playing = engine::AdBundle::Get().isPlaying();
    const bool open = mgr.IsOpen(WindowMgr::WindowName<AdOverlayWindow>());
    if (playing && !open)
        mgr.OpenWindow<AdOverlayWindow>();
    else if (!playing && open)
        mgr.CloseWindow<AdOverlayWindow>();
}

void AdOverlayWindow::InitCtrl() {
    txtTitle = Ctrl<engine::Text>("Root/Card/txtTitle");
    txtPlacement = Ctrl<engine::Text>("Root/Card/txtPlacement");
    txtCountdown = Ctrl<engine::Text>("Root/Card/txtCountdown");
    imgFill = Ctrl<engine::UIImage>("Root/Card/Bar/Fill");
    imgCandy = CtrlNode("Root/Card/Candy");
    btnClose = Ctrl<engine::Button>("Root/btnClose");
}

void AdOverlayWindow::OnPreOpen() {
    const engine::AdBundle& ad = engine::AdBundle::Get();
    const bool rewarded = ad.kind() == engine::AdBundle::Kind::Rewarded;
    length_ = std::max(0.01f, rewarded ? ad.rewardedLength : ad.interstitialLength);
    if (txtTitle) txtTitle->text = rewarded ? "Rewarded video" : "Advertisement";
    if (txtPlacement) txtPlacement->text = rewarded ? ad.placement() : std::string();
    spin_ = 0.0f;
    Refresh();
}

void AdOverlayWindow::InitMsg() {
    if (btnClose) btnClose->onClick.AddListener(this, &AdOverlayWindow::OnCloseClick);
}

void AdOverlayWindow::ClearMsg() {
    if (btnClose) btnClose->onClick.RemoveListener(this, &AdOverlayWindow::OnCloseClick);
}

std::string AdOverlayWindow::CountdownText(float remaining, bool finished, bool rewarded) {
    if (finished || remaining <= 0.0f)
        return rewarded ? "Reward earned! Tap X to collect" : "Tap X to continue";
    const int s = static_cast<int>(std::ceil(remaining));
    return (rewarded ? "Reward in " : "Closing in ") + std::to_string(s);
}

void AdOverlayWindow::Refresh() {
    const engine::AdBundle& ad = engine::AdBundle::Get();
    const bool rewarded = ad.kind() == engine::AdBundle::Kind::Rewarded;
    if (txtCountdown) txtCountdown->text = CountdownText(ad.remaining(), ad.finished(), rewarded);
    if (imgFill) imgFill->fillAmount = std::clamp(1.0f - ad.remaining() / length_, 0.0f, 1.0f);
}

void AdOverlayWindow::Update() {
    Refresh();
    // The advertised candy turns and bobs (on unscaled time: ads play over a paused game).
    spin_ += engine::Time::unscaledDeltaTime();
    if (imgCandy) {
        imgCandy->SetLocalEulerAngles(glm::vec3(0, 0, 12.0f * std::sin(spin_ * 2.4f)));
        imgCandy->SetLocalScale(glm::vec3(1.0f + 0.06f * std::sin(spin_ * 4.8f)));
    }
}

void AdOverlayWindow::OnCloseClick() {
    SoundMgr::Instance().PlaySound("click");
    // The bundle decides what the close means; its listener then takes the overlay down.
    if (engine::AdBundle::Get().isPlaying()) {
        engine::AdBundle::Get().Close();
        return;
    }
    BaseWindow::CloseWindow();
}

void AdOverlayWindow::CloseWindow() {
    // The game closing its windows neither ends an ad nor earns its reward: the overlay
    // stays until the player closes the ad.
    if (engine::AdBundle::Get().isPlaying()) return;
    BaseWindow::CloseWindow();
}
