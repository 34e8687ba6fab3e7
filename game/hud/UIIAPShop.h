#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "framework/tween/TweenCase.h"
#include "framework/ui/UIPage.h"

class VideoPreviewCase;

namespace IAPShop {

// The shop page, opened by the main screen's shop button: the store's product buttons, the
// weekly pass panel, the pirate and hoverboard previews, the free daily gems with their
// cooldown, the endless hoverboard's switch and the way into the gallery. Opening it asks the
// bridge for a placement advert 1.25 s later.
class UIIAPShop final : public Brightwell::UIPage {
public:
    static constexpr const char* LastDailyDateKey = "LastDailyDateKey";
    static constexpr float kPlacementAdvertDelay = 1.25f;
    static constexpr float kGemPacksY = 600;

    // Authored.
    std::int32_t _dailyRewardAmount = 5;
    std::int32_t dailyRewardCooldownHours = 1;
    engine::Ref<engine::Image> pirateRawImage;
    engine::Ref<engine::Image> hoverboardRawImage;
    engine::Ref<engine::Image> pirateDefaultImage;
    engine::Ref<engine::Image> hoverboardDefaultImage;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> contentRect;
    std::vector<engine::Ref<engine::Image>> _dailyNotifications;
    engine::Ref<engine::Button> _dailyRewardButton;
    engine::Ref<engine::GameObject> _shopUI;
    engine::Ref<engine::Toggle> hoverboardToggle;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> galleryButton;

    template <class V>
    void Fields(V& v) {
        UIPage::Fields(v);
        v("_dailyRewardAmount", _dailyRewardAmount);
        v("dailyRewardCooldownHours", dailyRewardCooldownHours);
        v("pirateRawImage", pirateRawImage);
        v("hoverboardRawImage", hoverboardRawImage);
        v("pirateDefaultImage", pirateDefaultImage);
        v("hoverboardDefaultImage", hoverboardDefaultImage);
        v("scrollRect", scrollRect);
        v("contentRect", contentRect);
        v("_dailyNotifications", _dailyNotifications);
        v("_dailyRewardButton", _dailyRewardButton);
        v("_shopUI", _shopUI);
        v("hoverboardToggle", hoverboardToggle);
        v("closeButton", closeButton);
        v("galleryButton", galleryButton);
    }

    void OnDestroy() override;

    void Init() override;
    void Show() override;
    void Hide() override;

    void GetDailyReward();
    void OnHoverboardStateChanged(bool on);
    void CloseButton();
    void GalleryButton();
    // To the gem packs (the main screen's gem icon, the world panel when gems are short).
    void ScrollDown();

    bool DailyRewardAvailable() const { return dailyAvailable_; }

private:
    void SetDailyRewardState(bool active);
    void Listen(engine::Button* button, void (UIIAPShop::*handler)());

    VideoPreviewCase* piratePreviewCase = nullptr;
    VideoPreviewCase* hoverboardPreviewCase = nullptr;
    bool dailyAvailable_ = false;
    std::vector<std::pair<engine::Ref<engine::Button>, int>> handlers_;
    int toggleId_ = 0;
    std::shared_ptr<Brightwell::TweenCase> advertCase_;
};

void RegisterShopPageComponents();

}  // namespace IAPShop
