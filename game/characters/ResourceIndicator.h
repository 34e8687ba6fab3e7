#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/tween/TweenCase.h"
#include "game/progression/IDistanceToggle.h"

namespace Brightwell::HarborFalcon {

// The floating badge over a stall, a station or a customer: an item's icon and "count/of", or
// the icon alone for a customer's wish. Once shown it grows in while the player is within
// MAX_VISIBLE_DISTANCE and shrinks away beyond (the HUD's distance scan calls the
// IDistanceToggle members while the badge is enabled); its background follows the text's
// width, and with shouldFade it turns see-through where it covers the player on screen.
class ResourceIndicator final : public engine::Component, public IDistanceToggle {
public:
    static constexpr const char* AMOUNT_FORMAT = "{0}/{1}";
    static constexpr float MAX_VISIBLE_DISTANCE = 50.0f;
    static constexpr float SCALE_TIME = 0.3f;
    static constexpr float RESIZE_TIME = 0.2f;

    // Authored.
    engine::Ref<engine::RectTransform> backgroundRect;  // resized to fit icon and text
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> capacity;  // its object active means the count is shown
    float leftPadding = 5.0f;
    float rightPadding = 5.0f;
    float middleGap = 5.0f;
    bool shouldFade = false;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    float iconOnlyWidth = 12.2f;  // the background's width without the text

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    // The count mode counting up to `maximum`, with that icon (and tint); the count starts at 0.
    void Init(int maximum, const std::string& sprite);
    void Init(int maximum, const std::string& sprite, engine::Color color);
    // Ignored while only the icon shows.
    void UpdateAmount(int amount);
    void SetIcon(const std::string& sprite);
    void ResetIcon(const std::string& sprite) { SetIcon(sprite); }
    void SetIconColor(engine::Color color);
    const std::string& CurrentIcon() const;
    void SetNormalMode();
    void SetIconOnlyMode();

    // The badge grows in now if the player is near, else once the player comes near. Instant:
    // at its full size at once, wherever the player is.
    void Show(bool instant = false);
    // Shrinks away; instant: active but at scale 0 at once, so it can grow again.
    void Hide(bool instant = false);
    // Stops the resize and the pending text update.
    void Clear();

    // Height ignored.
    float DistanceToPlayer() const;
    int MaxCapacity() const { return maxCapacity; }
    int Amount() const { return amount; }
    std::string AmountText() const;
    bool IsIconOnly() const;
    engine::Vector3 DefaultScale() const { return defaultScale; }
    // The opacity of a fading badge this far from the player on screen (viewport units).
    static float FadeAlpha(float viewportDistance);

    // IDistanceToggle.
    bool IsShowing() const override { return isShowing; }
    bool IsVisible() const override { return isVisible; }
    float ShowingDistance() const override { return MAX_VISIBLE_DISTANCE; }
    engine::Vector3 DistancePointPosition() const override;
    void PlayerEnteredZone() override { Grow(); }
    void PlayerLeavedZone() override { Shrink(); }

    template <class V>
    void Fields(V& v) {
        v("backgroundRect", backgroundRect);
        v("icon", icon);
        v("capacity", capacity);
        v("leftPadding", leftPadding);
        v("rightPadding", rightPadding);
        v("middleGap", middleGap);
        v("shouldFade", shouldFade);
        v("canvasGroup", canvasGroup);
        v("iconOnlyWidth", iconOnlyWidth);
    }

private:
    void Grow();
    void Shrink();
    void ScaleTo(engine::Vector3 scale);
    void KillScale();
    void KillResize();
    void Resize();

    int maxCapacity = 0;
    int amount = 0;
    float blankSpace = 15.0f;
    engine::Vector3 defaultScale = engine::Vector3::One();
    bool isShowing = false;
    bool isVisible = false;
    bool registered = false;
    std::shared_ptr<TweenCase> spawnCase;
    std::shared_ptr<TweenCase> backSizeCase;
    std::shared_ptr<TweenCase> updateTextCase;
};

}  // namespace Brightwell::HarborFalcon
