#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/reflect/AssetRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/core/DateTime.h"
#include "framework/core/Event.h"
#include "services/meta/store/ProductBase.h"

namespace Brightwell::HarborFalcon {

// A popup that puts one store product in front of the player; the product's own purchase
// button sits inside it. It opens only while the product is not purchased.
class BaseIAPPopupHandler : public engine::Component {
public:
    // Authored.
    engine::AssetRef<OrielGames::Internal::MetaSystems::StoreProductData> _product;
    engine::Ref<engine::Canvas> popupCanvas;
    engine::Ref<engine::GameObject> _uiContainer;
    engine::Ref<engine::GameObject> _background;
    engine::Ref<engine::GameObject> _popup;
    engine::Ref<engine::Button> closeButton;  // closes it (HidePopup)

    void Awake() override;
    void OnDestroy() override;

    virtual bool PopupRequirementsMet() = 0;
    virtual void UpdateActiveState();
    virtual bool TryShowPopup();
    virtual void HidePopup();

    bool IsActive() const { return _active; }
    bool PopupShown() const { return _popupShown; }
    // The container, background and popup are showing.
    bool IsOpen() const;

    template <class V>
    void BaseFields(V& v) {
        v("product", _product);
        v("popupCanvas", popupCanvas);
        v("uiContainer", _uiContainer);
        v("background", _background);
        v("popup", _popup);
        v("closeButton", closeButton);
    }

protected:
    void ShowParts(bool shown);
    bool _active = false;
    bool _popupShown = false;

private:
    int closeId_ = 0;
};

// The starter pack's popup: once per run after a minimum unscaled play time once the player
// has reached a minimum level, and forced open by the first dock tutorial, whose first forced
// opening ever also starts the starter pack's 30-minute discount.
class StarterPackPopupHandler final : public BaseIAPPopupHandler {
public:
    // Authored.
    float _minimumPlaytimeTrigger = 120;
    std::int32_t _minimumPlayerLevelTrigger = 2;
    engine::Ref<engine::Text> _timeLeftText;
    engine::Ref<engine::GameObject> _discount;
    engine::Ref<engine::GameObject> _line;
    engine::Ref<engine::GameObject> pirateRawImage;
    engine::Ref<engine::GameObject> pirateDefaultImage;
    engine::Ref<engine::GameObject> hoverboardRawImage;
    engine::Ref<engine::GameObject> hoverboardDefaultImage;
    engine::Ref<engine::Button> productButton;  // the purchase button inside (OnPurchaseButtonClicked)

    static constexpr const char* prefsTimeNow = "STARTER_TIMENOW";

    template <class V>
    void Fields(V& v) {
        BaseFields(v);
        v("minimumPlaytimeTrigger", _minimumPlaytimeTrigger);
        v("minimumPlayerLevelTrigger", _minimumPlayerLevelTrigger);
        v("timeLeftText", _timeLeftText);
        v("discount", _discount);
        v("line", _line);
        v("pirateRawImage", pirateRawImage);
        v("pirateDefaultImage", pirateDefaultImage);
        v("hoverboardRawImage", hoverboardRawImage);
        v("hoverboardDefaultImage", hoverboardDefaultImage);
        v("productButton", productButton);
    }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool PopupRequirementsMet() override;
    bool TryShowPopup() override;
    void HidePopup() override;
    void OnPurchaseButtonClicked();

    static StarterPackPopupHandler* Instance() { return instance.Get(); }
    // The tutorial's forced opening; the first one ever starts the discount.
    static void DisplayPopup();
    static DateTime StarterTimeNow();
    static void SetStarterTimeNow(DateTime end);
    static bool StarterDiscounts();
    // "优惠剩余: {hours:D2}时 {minutes:D2}分 {seconds:D2}秒" of what remains.
    static std::string TimeLeftText(double secondsLeft);

    float Playtime() const { return _playtime; }
    static void ResetState() { instance = nullptr; }

private:
    void StartPreviews(bool start);

    static inline engine::Ref<StarterPackPopupHandler> instance;
    float _playtime = 0;
    std::int32_t _playerLevel = 0;
    bool isDisplayedInThisSession = false;
    bool isForceControll = false;
    bool isProductButtonClicked = false;
    int productId_ = 0;
};

void RegisterOfferPopupComponents();

}  // namespace Brightwell::HarborFalcon
