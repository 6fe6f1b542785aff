#pragma once
// The floor-card choice shown before an upper floor (position 6 to 10) is unlocked: four
// face-down cards, each a product the floor could make and a bonus on its income. The
// player turns one, may watch an ad to turn another, and claims one of the turned cards.
//
//   FloorCardWindow::OpenWindow(floorID, [](bool hasWatchAD) { /* unlock the floor */ });
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "economy/card/CardStepType.h"
#include "ui/framework/BaseWindowWrapper.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class FloorCardInfo;
struct FloorCardData;

class FloorCardWindow : public BaseWindowWrapper<FloorCardWindow> {
public:
    // One card on the table: face down (back) or turned (front with the product model and,
    // in the claim stage, the bonus).
    struct CardView {
        engine::Node* root = nullptr;
        engine::Button* btn = nullptr;
        engine::Node* back = nullptr;
        engine::Node* front = nullptr;
        engine::Text* txtBonus = nullptr;
        engine::Node* candy = nullptr;  // where the product model stands
        engine::Node* select = nullptr;
        FloorCardData* card = nullptr;
        std::map<std::string, engine::Node*> models;  // made for this view, by model name
    };

    std::function<void(bool)> action;  // gets hasWatchAD
    FloorCardInfo* info = nullptr;
    CardStepType curStep = CardStepType::Random;
    bool hasWatchAD = false;
    FloorCardData* selectCard = nullptr;
    std::vector<CardView> stage1Views;
    CardView stage2Card;
    std::vector<CardView> stage2Views;
    engine::Node* stage01 = nullptr;
    engine::Node* stage02 = nullptr;
    engine::Button* btnClaim = nullptr;
    engine::Button* btnAds = nullptr;

    // Opens the window for the floor's card slot; without a slot the callback runs at once
    // with false and nothing opens.
    static void OpenWindow(int floorID, std::function<void(bool)> action);

    void Refresh();
    void OnStage1Click(size_t index);
    void OnStage2Click(CardView* view);
    void SelectCard(FloorCardData* card);
    void OnClaimClick();
    void OnAdsClick();
    void SuccessAD();

    // The product model name of a card ("Candy1_1" when its floor has no row).
    static std::string ModelName(const FloorCardData& card);

protected:
    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

private:
    CardView MakeView(engine::Node* root);
    void ShowView(CardView& view, FloorCardData* card, bool withBonus);
    void ShowModel(CardView& view, const std::string& name);
    void Bind(bool on);
};
