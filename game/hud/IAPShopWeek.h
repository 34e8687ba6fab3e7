#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace IAPShop {

// The weekly pass's panel on the shop page: three videos obtain the pass; while it lasts the
// button claims the day's gems, and the panel counts the time left down.
class IAPShopWeek final : public engine::Component {
public:
    static constexpr const char* PrefsName = "AD_WEEK";
    static constexpr const char* kIdleText = "享受7天特权";

    std::int32_t AdMax = 3;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> adText;
    engine::Ref<engine::Button> payButton;
    engine::Ref<engine::GameObject> gemObj;
    engine::Ref<engine::GameObject> purchasedObj;
    // The video mark before the button's text (the label draws no inline sprite tags).
    engine::Ref<engine::GameObject> adIcon;

    template <class V>
    void Fields(V& v) {
        v("AdMax", AdMax);
        v("timeText", timeText);
        v("adText", adText);
        v("payButton", payButton);
        v("gemObj", gemObj);
        v("purchasedObj", purchasedObj);
        v("adIcon", adIcon);
    }

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Videos watched towards the pass.
    std::int32_t LocalAd() const;
    void SetLocalAd(std::int32_t count) const;
    bool AdState() const { return LocalAd() >= AdMax; }

    void PayClick();
    void UpdateAdText();
    void UpdatePay();
    // "剩余: 06天 23时 59分" for what is left.
    static std::string TimeLeftText(std::int64_t leftMs);

private:
    engine::Routine Refresh();
    void OnVideo(bool success);
    int clickId_ = 0;
};

void RegisterWeekPanelComponents();

}  // namespace IAPShop
