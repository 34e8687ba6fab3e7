#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/reflect/AssetRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/pool/Pool.h"
#include "framework/tween/TweenCase.h"
#include "framework/ui/UIPage.h"
#include "game/hud/PanelSlide.h"
#include "game/hud/UpgradeUIPanel.h"
#include "game/port/IPlayerUpgradesWindow.h"
#include "game/progression/UpgradeType.h"

namespace Brightwell::HarborFalcon {

// The player's own upgrades (speed, capacity, fishing rod), one row each, bought for money or a
// rewarded video. A purchase closes the window at once for a short camera shot of the player
// with a floating text. The booth opens it; a tutorial can open it guided, pointing at one row
// and topping the purse up to that row's price. The window also keeps whether some player
// upgrade is affordable, which the booths' warning signs follow.
class UIUpgradesWindow final : public UIPage {
public:
    static inline const engine::Vector2 DEFAULT_POSITION{0.0f, 343.93f};
    static inline const engine::Vector2 HIDE_POSITION{0.0f, -2000.0f};
    static constexpr float FADE_ALPHA = 0.25f;
    static constexpr float PLACEMENT_AD_DELAY = 1.25f;
    // The kit's placement advert asked for after opening.
    static constexpr const char* PLACEMENT_AD = "level_fail";
    static constexpr float ROW_FADE_DELAY = 0.2f;
    static constexpr float ROW_FADE_STAGGER = 0.09f;
    static constexpr float ROW_FADE_TIME = 0.6f;
    static constexpr float TUTOR_DIM_ALPHA = 0.390625f;
    // The camera shot after a purchase: this far ahead of the player along the camera's view,
    // held this long.
    static constexpr float FOCUS_DISTANCE = 15.0f;
    static constexpr float FOCUS_HOLD = 1.5f;
    static inline const engine::Vector3 TEXT_OFFSET{0.0f, 10.0f, 0.0f};

    // Authored.
    engine::Ref<engine::Image> fadeImage;
    engine::Ref<engine::RectTransform> panelRectTransform;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Image> tutorButtonParent;
    engine::Ref<engine::RectTransform> tutorArrow;
    engine::TemplateRef upgradeUIPrefab;
    engine::Ref<engine::RectTransform> containerObject;

    template <class V>
    void Fields(V& v) {
        UIPage::Fields(v);
        v("fadeImage", fadeImage);
        v("panelRectTransform", panelRectTransform);
        v("closeButton", closeButton);
        v("tutorButtonParent", tutorButtonParent);
        v("tutorArrow", tutorArrow);
        v("upgradeUIPrefab", upgradeUIPrefab);
        v("containerObject", containerObject);
    }

    ~UIUpgradesWindow() override;
    void OnDestroy() override;

    void Init() override;
    void Show() override;
    void Hide() override;

    // Guided mode on that upgrade for the next opening.
    void SetTutor(UpgradeType type);
    void DisableTutorial();
    void Redraw(bool animation);
    void CloseButton();

    // Rows buy through here: the camera shot, the note and the particle.
    void UpgradePlayer(UpgradeUIPanel& row);

    // Every row of the window redraws and the affordability flag follows (a row's upgrade was
    // bought).
    static void OnUpgraded();
    // Whether some player upgrade can be bought now; changes raise
    // PurchaseZoneServices::OnUpgradesStatusChanged.
    static bool IsUpgradeActive();
    static UIUpgradesWindow* Instance();

    const std::vector<engine::Ref<UpgradeUIPanel>>& Rows() const { return upgradeUIPanels; }
    bool IsTutor() const { return isTutor; }
    UpgradeUIPanel* TutorPanel() const { return tutorPanel.Get(); }

    static void ResetState();

private:
    // Answers the booth: shows this page through the page registry.
    struct Opener final : IPlayerUpgradesWindow {
        engine::Ref<UIUpgradesWindow> window;
        void Show() override;
        void SetTutorial(UpgradeType type) override;
    };

    void UpdateAffordability();
    void StartTutorial();
    void KillTweens();
    static void SetHoverboardPaused(bool paused);

    Opener opener;
    std::vector<engine::Ref<UpgradeUIPanel>> upgradeUIPanels;
    std::unique_ptr<Pool> upgradesUIPool;
    std::vector<BaseUpgrade*> upgrades;
    engine::Ref<UpgradeUIPanel> tutorPanel;
    bool isTutor = false;
    UpgradeType tutorUpgradeType = UpgradeType::None;
    bool initialised = false;
    int closeClick = 0;
    CurrenciesController::OnCurrencyAmountChangedCallback::Handle currencyHandle = 0;
    PanelSlide slide;
    std::shared_ptr<TweenCase> tutorFadeCase;
    std::vector<std::shared_ptr<TweenCase>> rowCases;
};

void RegisterUpgradeWindowComponents();

}  // namespace Brightwell::HarborFalcon
