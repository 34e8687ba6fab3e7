#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/Delegate.h"
#include "game/progression/AbstractPlayerUpgradeStage.h"
#include "game/progression/BaseUpgrade.h"

namespace Brightwell::HarborFalcon {

class UIUpgradesWindow;

// One row of the player-upgrades window: the upgrade's icon, title, level and price, a button
// that buys the next stage for money and one that buys it for a rewarded video. At the last
// stage both buttons give way to the maximum marker.
class UpgradeUIPanel final : public engine::Component {
public:
    static constexpr const char* LEVEL = "{} 级";
    static constexpr float STATS_PANEL_MAX_WIDTH = 155.0f;
    // The price's alpha while the player cannot pay it.
    static constexpr float PRICE_DISABLED_ALPHA = 0.6f;

    // Authored.
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Image> buttonImage;  // the money button, which carries the Button
    std::string buttonActiveSprite;
    std::string buttonDisableSprite;
    engine::Ref<engine::Button> adsButtonObject;
    engine::Ref<engine::GameObject> maxObject;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::RectTransform> statsPanel;

    template <class V>
    void Fields(V& v) {
        v("iconImage", iconImage);
        v("buttonImage", buttonImage);
        v("buttonActiveSprite", buttonActiveSprite);
        v("buttonDisableSprite", buttonDisableSprite);
        v("adsButtonObject", adsButtonObject);
        v("maxObject", maxObject);
        v("priceText", priceText);
        v("levelText", levelText);
        v("nameText", nameText);
        v("statsPanel", statsPanel);
    }

    void OnDestroy() override;
    // While a video is out the video button takes no tap; it comes back when the kit answers.
    void Update() override;

    // Binds the row to its upgrade once; the video button shows only when its advert is ready.
    void Initialise(UIUpgradesWindow* window, BaseUpgrade* rowUpgrade);
    void Redraw();
    // The money button's sprite and price alpha from what the player has.
    void RedrawButton();
    void PurchaseButton();
    void PurchaseAdButton();
    engine::RectTransform* GetBuyButtonRect() const;
    // Puts the buy button back under the row after guided mode lifted it.
    void ResetButton();

    engine::CanvasGroup* CanvasGroup() const { return canvasGroup.Get(); }
    BaseUpgrade* Upgrade() const { return upgrade; }
    const AbstractPlayerUpgradeStage* UpgradeStage() const { return upgradeStage; }
    const AbstractPlayerUpgradeStage* NextUpgradeStage() const { return nextUpgradeStage; }
    engine::Button* BuyButton() const;
    bool IsMaxShown() const;
    bool IsBuyButtonActive() const;
    // The next stage's price, or 0 at the last stage.
    std::int32_t NextPrice() const;

private:
    void Unsubscribe();
    void RefreshAdButton();

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::CanvasGroup> priceCanvasGroup;
    BaseUpgrade* upgrade = nullptr;  // upgrade assets live for the whole run
    const AbstractPlayerUpgradeStage* upgradeStage = nullptr;
    const AbstractPlayerUpgradeStage* nextUpgradeStage = nullptr;
    engine::Ref<UIUpgradesWindow> uIUpgradesWindow;
    engine::Ref<engine::Transform> buyButtonParent;  // where the buy button goes back to
    std::weak_ptr<BaseUpgrade> upgradeLife;
    Delegate<void()>::Handle upgradedHandle = 0;
    int buyClick = 0;
    int adClick = 0;
};

}  // namespace Brightwell::HarborFalcon
