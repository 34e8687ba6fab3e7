#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/tween/TweenCase.h"
#include "game/progression/IDistanceToggle.h"

namespace Brightwell::HarborFalcon {

// The floating panel above a container: the fish icon with "count/capacity" while it fills,
// and a progress bar while the crane has it away. It pops up as the player comes near (the
// HUD's distance registry calls the IDistanceToggle members). A plain record held by its
// container; the container registers it while enabled and clears it when it goes.
class ContainerUIIndicator : public IDistanceToggle {
public:
    static constexpr const char* AMOUNT_FORMAT = "{0}/{1}";
    static constexpr float RESIZE_TIME = 0.2f;
    static constexpr float SCALE_TIME = 0.3f;
    static constexpr float DELIVERY_MOVE_TIME = 0.2f;
    static constexpr float DELIVERY_BACKGROUND_WIDTH = 75.0f;
    // The text gets a little more room than it needs, so a glyph never touches the edge.
    static constexpr float TEXT_EXTRA_WIDTH = 2.0f;

    ContainerUIIndicator() = default;
    ContainerUIIndicator(const ContainerUIIndicator& other);
    ContainerUIIndicator& operator=(const ContainerUIIndicator& other);
    ~ContainerUIIndicator() override;

    // Authored.
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> backgroundRect;
    engine::Ref<engine::GameObject> storageUIPanel;
    engine::Ref<engine::Image> fishIcon;
    engine::Ref<engine::Text> capacity;
    engine::Ref<engine::GameObject> deliveringUIPanel;
    engine::Ref<engine::Image> deliveringProgressImage;
    engine::Vector3 deliveryCanvasPosition{-3.2f, 5.3f, 0.0f};
    float leftPadding = 5.0f;
    float rightPadding = 5.0f;
    float middleGap = 5.0f;
    float showingDistance = 50.0f;

    void Init(std::int32_t maxCapacity, const std::string& icon, engine::Color color);
    // The text reads "count/capacity"; a frame later the text and the background take its width.
    void UpdateAmount(std::int32_t count);
    void SetIcon(const std::string& icon);
    void ResetIcon();
    void SetIconColor(engine::Color color);
    // Only marks it showing: the distance registry brings the canvas up when the player is near.
    void Show();
    void Hide(bool instant);
    void ShowAnimation();
    void HideAnimation();
    // Swaps to the progress bar, fills it over `deliveringTime`, calls back and goes away; the
    // storage panel is back 0.3 s later, ready for the returning container.
    void EnableDeliveringPanel(float deliveringTime, std::function<void()> callback);
    void Enable();
    void Disable();
    // Stops every running tween of the panel.
    void Clear();

    const std::string& CurrentIcon() const { return currentIcon; }
    std::int32_t MaxCapacity() const { return maxCapacity; }
    float BlankSpace() const { return blankSpace; }
    bool IsDelivering() const { return isDelivering; }

    // IDistanceToggle.
    bool IsShowing() const override { return isShowing; }
    bool IsVisible() const override { return isVisible; }
    float ShowingDistance() const override { return showingDistance; }
    engine::Vector3 DistancePointPosition() const override;
    void PlayerEnteredZone() override { ShowAnimation(); }
    void PlayerLeavedZone() override { HideAnimation(); }

    template <class V>
    void Fields(V& v) {
        v("canvas", canvas);
        v("backgroundRect", backgroundRect);
        v("storageUIPanel", storageUIPanel);
        v("fishIcon", fishIcon);
        v("capacity", capacity);
        v("deliveringUIPanel", deliveringUIPanel);
        v("deliveringProgressImage", deliveringProgressImage);
        v("deliveryCanvasPosition", deliveryCanvasPosition);
        v("leftPadding", leftPadding);
        v("rightPadding", rightPadding);
        v("middleGap", middleGap);
        v("showingDistance", showingDistance);
    }

private:
    engine::Transform* CanvasTransform() const;
    void SetBackgroundWidth(float width);
    void ResizeToText();
    void ScaleCanvas(engine::Vector3 scale);
    static void Kill(std::shared_ptr<TweenCase>& tween);
    // Untargeted tweens (next frame, delays, floats) check this before they touch the panel.
    std::weak_ptr<int> Life() const { return life; }

    std::int32_t maxCapacity = 0;
    bool isShowing = false;
    bool isVisible = false;
    bool isDelivering = false;
    float blankSpace = 0;
    std::string currentIcon;
    std::string defaultIcon;
    engine::Vector3 defaultScale = engine::Vector3::One();
    engine::Vector3 defaultLocalPosition;

    std::shared_ptr<int> life = std::make_shared<int>(0);
    std::shared_ptr<TweenCase> resizeCase;
    std::shared_ptr<TweenCase> textCase;
    std::shared_ptr<TweenCase> scaleCase;
    std::shared_ptr<TweenCase> moveCase;
    std::shared_ptr<TweenCase> fillCase;
    std::shared_ptr<TweenCase> resetCase;
};

}  // namespace Brightwell::HarborFalcon
