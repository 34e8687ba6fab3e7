#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/tween/TweenCase.h"
#include "game/progression/IDistanceToggle.h"

namespace Brightwell::HarborFalcon {

// The floating stock badge over a stall: the goods' icon and "count/capacity". Once shown it
// pops up as the player comes near and away as the player leaves (the HUD's distance scan
// calls the IDistanceToggle members while the badge is enabled).
class StallIndicator final : public engine::Component, public IDistanceToggle {
public:
    static constexpr const char* AMOUNT_FORMAT = "{0}/{1}";
    static constexpr float SCALE_TIME = 0.3f;

    // Authored.
    engine::Ref<engine::Canvas> canvas;  // what scales in and out
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> amountText;
    engine::Ref<engine::RectTransform> background;
    float iconOnlyWidth = 60.0f;  // the badge's width without its text
    float showingDistance = 50.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The badge counts up to `capacity`, with that icon and colour; the count starts at 0.
    void Init(std::int32_t capacity, const std::string& sprite, engine::Color color);
    void UpdateAmount(std::int32_t count);
    void SetIcon(const std::string& sprite);
    void SetIconColor(engine::Color color);
    // Only the icon: the text goes and the badge narrows.
    void SetIconOnlyMode();
    // Instant: in place at once. Otherwise it scales in when the player is near, and the
    // distance scan brings it up later when not.
    void Show(bool instant = false);
    // Instant: gone at once. Otherwise it scales out.
    void Hide(bool instant = false);

    const std::string& CurrentIcon() const { return currentIcon; }
    std::int32_t Capacity() const { return capacity; }
    std::int32_t Amount() const { return amount; }
    std::string AmountText() const;

    // IDistanceToggle.
    bool IsShowing() const override { return isShowing; }
    bool IsVisible() const override { return isVisible; }
    float ShowingDistance() const override { return showingDistance; }
    engine::Vector3 DistancePointPosition() const override;
    void PlayerEnteredZone() override;
    void PlayerLeavedZone() override;

    template <class V>
    void Fields(V& v) {
        v("canvas", canvas);
        v("icon", icon);
        v("amountText", amountText);
        v("background", background);
        v("iconOnlyWidth", iconOnlyWidth);
        v("showingDistance", showingDistance);
    }

private:
    engine::Transform* ScaledTransform() const;
    void ScaleTo(engine::Vector3 scale);
    void KillScale();

    std::int32_t capacity = 0;
    std::int32_t amount = 0;
    std::string currentIcon;
    bool isShowing = false;
    bool isVisible = false;
    bool registered = false;
    engine::Vector3 defaultScale = engine::Vector3::One();
    std::shared_ptr<TweenCase> scaleCase;
};

}  // namespace Brightwell::HarborFalcon
