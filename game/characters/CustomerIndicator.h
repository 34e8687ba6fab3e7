#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/tween/TweenCase.h"

namespace Brightwell::HarborFalcon {

// The floating badge over a customer's head: the icon of the item it wants and "{0}/{1}", how
// many it holds of how many it ordered. While the customer walks to its stall only the icon
// shows. It sits on its own world-space canvas, which the customer turns to face the camera
// (the canvas's rotation is what the picture follows); hidden means inactive.
class CustomerIndicator final : public engine::Component {
public:
    static constexpr const char* AMOUNT_FORMAT = "{0}/{1}";
    static constexpr float SCALE_TIME = 0.3f;
    // Farther from the player than this the badge pops without animating: nobody sees it.
    static constexpr float ANIMATION_DISTANCE = 50.0f;

    // Authored.
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> amountText;
    engine::Ref<engine::GameObject> amountObject;  // hidden in icon-only mode

    void Awake() override;
    void OnDestroy() override;

    // Count mode with the count at 0.
    void Init(int capacity, const std::string& sprite, engine::Color color);
    void UpdateAmount(int count);
    void SetIcon(const std::string& sprite);
    void SetIconColor(engine::Color color);
    void SetIconOnlyMode();
    const std::string& CurrentIcon() const;

    // Animated only while the player is near; instant otherwise.
    void Show(bool instant = false);
    // Animated: scales out, then goes inactive; instant: inactive at once.
    void Hide(bool instant = false);

    int Capacity() const { return capacity; }
    int Amount() const { return amount; }
    bool IsIconOnly() const { return iconOnly; }
    bool IsShown() const { return shown; }
    // The authored scale the badge grows back to.
    engine::Vector3 DefaultScale() const { return defaultScale; }

    template <class V>
    void Fields(V& v) {
        v("icon", icon);
        v("amountText", amountText);
        v("amountObject", amountObject);
    }

private:
    void KillScale();
    void WriteAmount();

    int capacity = 0;
    int amount = 0;
    bool iconOnly = false;
    bool shown = false;
    engine::Vector3 defaultScale = engine::Vector3::One();
    std::shared_ptr<TweenCase> scaleCase;
};

}  // namespace Brightwell::HarborFalcon
