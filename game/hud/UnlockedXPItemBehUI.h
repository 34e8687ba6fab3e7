#pragma once

#include <memory>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/tween/TweenCase.h"
#include "game/progression/UnlockedXPItemData.h"

namespace Brightwell::HarborFalcon {

// One bonus item on the new-level panel. A skin bonus unlocks a random locked player skin the
// moment the row is prepared (and hides itself when every skin is already the player's); a plain
// item shows its own icon and text. Rows come in hidden and fade in one by one.
class UnlockedXPItemBehUI final : public engine::Component {
public:
    static constexpr const char* NEW_SKIN_TEXT = "新外观";
    static constexpr float SHOW_TIME = 0.5f;
    static constexpr float SHINE_ALPHA = 0.2f;
    static constexpr float SHINE_TURN_SPEED = 20.0f;  // degrees per second

    // Authored.
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Image> shineImage;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::CanvasGroup> panelCanvasGroup;
    engine::AnimationCurve scaleAnimationCurve = engine::AnimationCurve::EaseInOut(0, 1, 1, 1);

    // Prepares the row hidden; false when it stays hidden (a skin bonus with no skin left).
    bool Init(const UnlockedXPItemData& item);
    void Show();
    void Update() override;
    void OnDisable() override;

    const UnlockedXPItemData& Data() const { return data; }
    bool IsShown() const { return isShown; }
    // The skin a skin bonus unlocked; -1 otherwise.
    std::int32_t UnlockedSkinId() const { return unlockedSkin; }

    template <class V>
    void Fields(V& v) {
        v("iconImage", iconImage);
        v("shineImage", shineImage);
        v("descriptionText", descriptionText);
        v("panelCanvasGroup", panelCanvasGroup);
        v("scaleAnimationCurve", scaleAnimationCurve);
    }

private:
    void KillTweens();

    UnlockedXPItemData data;
    float state = 0;
    float angle = 0;
    bool isShown = false;
    std::int32_t unlockedSkin = -1;
    std::shared_ptr<TweenCase> groupCase;
    std::shared_ptr<TweenCase> shineCase;
};

}  // namespace Brightwell::HarborFalcon
