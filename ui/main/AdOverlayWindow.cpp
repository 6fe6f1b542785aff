/*
 * Shows an overlay for as long as the ad bundle reports an ad playing. The bundle's listener calls
 * Sync, which opens or closes the window to match the bundle's state. While open, the window reads
 * the remaining time from the bundle every frame and keeps only the ad's length and an animation
 * clock of its own. A tap on the close button goes to the bundle, whose notification then brings
 * the overlay down through Sync.
 */
#include "ui/main/AdOverlayWindow.h"

#include <algorithm>
#include <cmath>

#include "base/EnumText.h"
#include "base/StringFormat.h"
#include "base/Translations.h"
#include "engage/ADType.h"
#include "engine/core/Time.h"
#include "engine/services/AdBundle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "ui/settings/SoundMgr.h"

// Each call adds another listener, so once is enough. The callback captures nothing and works
// before any overlay has been created.
void AdOverlayWindow::Install() {
    engine::AdBundle::Get().AddListener([] { Sync(); });
}

// Compares the wanted state with the actual one and acts only on a difference, so repeated
// notifications do no harm.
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
    // The lower bound keeps Refresh from dividing by zero when a length is 0.
    length_ = std::max(0.01f, rewarded ? ad.rewardedLength : ad.interstitialLength);
    if (txtTitle) txtTitle->text = base::Tr(rewarded ? base::MsgId("Rewarded video") : base::MsgId("Advertisement"));
    // An interstitial, or a placement without an entry in the table, gives "" and leaves the line
    // blank.
    const char* reward = rewarded ? RewardText(ad.placement()) : "";
    if (txtPlacement) txtPlacement->text = *reward ? base::Tr(reward) : std::string();
    // The window object is reused between ads, so the animation clock starts over on each opening.
    spin_ = 0.0f;
    Refresh();
}

void AdOverlayWindow::InitMsg() {
    if (btnClose) btnClose->onClick.AddListener(this, &AdOverlayWindow::OnCloseClick);
}

void AdOverlayWindow::ClearMsg() {
    if (btnClose) btnClose->onClick.RemoveListener(this, &AdOverlayWindow::OnCloseClick);
}

// Matches the placement against the enumerator names of ADType and returns the untranslated
// message, which the caller passes to Tr. A new rewarded placement needs a row here to get its
// text.
const char* AdOverlayWindow::RewardText(std::string_view placement) {
    static constexpr std::pair<ADType, const char*> kRewards[] = {
        {ADType::Spin, base::MsgId("A spin of the lucky wheel")},
        {ADType::FlyCoin, base::MsgId("Free cash")},
        {ADType::FlyAutoCollect, base::MsgId("Auto collect for 10 minutes")},
        {ADType::FlyBoost, base::MsgId("Faster production for 5 minutes")},
        {ADType::Offline, base::MsgId("More of your offline earnings")},
        {ADType::SkipBuildTime, base::MsgId("The new floor built at once")},
        {ADType::Prestige, base::MsgId("A prestige for your floor")},
        {ADType::FloorCard, base::MsgId("Another lucky card")},
        {ADType::TipGift, base::MsgId("Ten times the gift")},
        {ADType::FreeUpgrade, base::MsgId("A free research level")},
        {ADType::MgrCardSelect, base::MsgId("Another manager card")},
    };
    for (const auto& [type, text] : kRewards)
        if (base::EnumName(type) == placement) return text;
    return "";
}

std::string AdOverlayWindow::CountdownText(float remaining, bool finished, bool rewarded) {
    if (finished || remaining <= 0.0f)
        return base::Tr(rewarded ? base::MsgId("Reward earned! Tap X to collect") : base::MsgId("Tap X to continue"));
    // Rounded up so that 0 is never shown while time is left: 4.2 reads 5 and 0.3 reads 1.
    const int s = static_cast<int>(std::ceil(remaining));
    return base::Format(base::Tr(rewarded ? base::MsgId("Reward in {0}") : base::MsgId("Closing in {0}")), s);
}


void AdOverlayWindow::Refresh() {
    const engine::AdBundle& ad = engine::AdBundle::Get();
    const bool rewarded = ad.kind() == engine::AdBundle::Kind::Rewarded;
    if (txtCountdown) txtCountdown->text = CountdownText(ad.remaining(), ad.finished(), rewarded);
    // The bar fills as time runs out: with a length of 30 and 12 remaining, 1 - 12/30 gives 0.6.
    if (imgFill) imgFill->fillAmount = std::clamp(1.0f - ad.remaining() / length_, 0.0f, 1.0f);
}

void AdOverlayWindow::Update() {
    Refresh();
    // The advertised candy turns and bobs (on unscaled time: ads play over a paused game).
    spin_ += engine::Time::unscaledDeltaTime();
    if (imgCandy) {
        // Swings 12 degrees to either side. The scale below varies between 0.94 and 1.06 at twice
        // that frequency, giving two pulses per swing.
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
    // Reached only when no ad is playing, so the overlay can still be dismissed if it is left
    // open.
    BaseWindow::CloseWindow();
}

// Sync does not come through here: it closes by way of WindowMgr, which calls DoClose directly,
// and only once the ad has stopped playing.
void AdOverlayWindow::CloseWindow() {
    // The game closing its windows neither ends an ad nor earns its reward: the overlay
    // stays until the player closes the ad.
    if (engine::AdBundle::Get().isPlaying()) return;
    BaseWindow::CloseWindow();
}
