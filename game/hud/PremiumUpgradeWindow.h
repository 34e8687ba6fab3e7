#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIPage.h"
#include "game/hud/PanelSlide.h"
#include "game/port/IPremiumUpgradeWindow.h"

namespace Brightwell::HarborFalcon {

class BaseUpgrade;
class BaseUpgradeStage;
class RewardedVideoPurchaseZoneBehaviour;

// The popup of a premium zone: the premium stage's picture, its price in money and a button
// that buys it for one rewarded video. A purchase closes the popup and the zone shrinks away.
class PremiumUpgradeWindow final : public UIPage, public IPremiumUpgradeWindow {
public:
    static inline const engine::Vector2 DEFAULT_POSITION{0.0f, 368.68f};
    static inline const engine::Vector2 HIDE_POSITION{0.0f, -2000.0f};
    static constexpr float FADE_ALPHA = 0.25f;
    static constexpr float PRICE_DISABLED_ALPHA = 0.6f;
    static constexpr const char* SUGGESTED_PLACEMENT_TYPE = "Default";

    // Authored.
    engine::Ref<engine::Image> fadeImage;
    engine::Ref<engine::RectTransform> panelRectTransform;
    engine::Ref<engine::Image> previewImage;
    engine::Ref<engine::Image> buttonImage;  // the money button, which carries the Button
    engine::Ref<engine::Text> priceText;
    std::string buttonActiveSprite;
    std::string buttonDisableSprite;
    engine::Ref<engine::Button> adButton;
    engine::Ref<engine::Button> closeButton;

    template <class V>
    void Fields(V& v) {
        UIPage::Fields(v);
        v("fadeImage", fadeImage);
        v("panelRectTransform", panelRectTransform);
        v("previewImage", previewImage);
        v("buttonImage", buttonImage);
        v("priceText", priceText);
        v("buttonActiveSprite", buttonActiveSprite);
        v("buttonDisableSprite", buttonDisableSprite);
        v("adButton", adButton);
        v("closeButton", closeButton);
    }

    ~PremiumUpgradeWindow() override;
    void OnDestroy() override;
    // While a video is out the video button takes no tap.
    void Update() override;

    void Init() override;
    void Show() override;
    void Hide() override;

    // IPremiumUpgradeWindow: binds the zone's stage and shows the popup through the registry.
    void Show(RewardedVideoPurchaseZoneBehaviour& zone, BaseUpgrade& upgrade) override;
    void SetUpgrade(RewardedVideoPurchaseZoneBehaviour& zone, BaseUpgrade& upgrade);

    void CloseButton();
    void PurchaseButton();
    void RewardedVideoButton();

    BaseUpgrade* TargetUpgrade() const { return targetUpgrade; }
    const std::string& UpgradeAnalyticsEvent() const { return upgradeAnalyticsEvent; }
    bool IsAdButtonShown() const;
    static PremiumUpgradeWindow* Instance();

private:
    // The bound stage was sold: the popup goes and the zone after it.
    void OnStageBought();
    engine::Button* MoneyButton() const;

    BaseUpgrade* targetUpgrade = nullptr;  // upgrade assets live for the whole run
    const BaseUpgradeStage* nextUpgradeStage = nullptr;
    std::string upgradeAnalyticsEvent;
    engine::Ref<engine::CanvasGroup> priceCanvasGroup;
    engine::Ref<RewardedVideoPurchaseZoneBehaviour> rewardedVideoPurchaseZoneBehaviour;
    int moneyClick = 0;
    int adClick = 0;
    int closeClick = 0;
    PanelSlide slide;
};

}  // namespace Brightwell::HarborFalcon
