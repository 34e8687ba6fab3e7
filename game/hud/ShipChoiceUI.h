#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/Delegate.h"
#include "framework/tween/Ease.h"
#include "framework/tween/TweenCase.h"

namespace Brightwell::HarborFalcon {

class ShipPartData;

// One option card of the ship-part choice: its picture, the fish it brings and its experience;
// tapping it shows the option on the ship, its get button takes it, and its video button (when
// a rewarded advert is ready) takes it for a video instead.
class ShipChoiceUI final : public engine::Component {
public:
    using SimpleShipPartDataCallback = Delegate<void(const ShipPartData&)>;

    // Anchored heights of the card's panel.
    static constexpr float HEIGHT = 650.0f;
    static constexpr float SELECTED_HEIGHT = 670.0f;
    static constexpr float HIDDEN_HEIGHT = 200.0f;
    static constexpr float SHOW_TIME = 0.3f;
    static constexpr float SELECT_TIME = 0.2f;
    static constexpr float OUTLINE_ALPHA = 0.6f;

    // Authored.
    engine::Ref<engine::RectTransform> panel;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::CanvasGroup> infoCanvasGroup;  // the "tap to try" hint
    engine::Ref<engine::Image> previewImage;
    engine::Ref<engine::Text> fishText;
    engine::Ref<engine::Text> starsText;
    engine::Ref<engine::GameObject> adButton;  // optional; its Button asks for the video
    engine::Ref<engine::Button> getButton;
    engine::Ref<engine::Button> infoButton;  // the card body

    SimpleShipPartDataCallback OnChosen;
    SimpleShipPartDataCallback OnTry;

    void Awake() override;

    void Init(const ShipPartData& data, const std::string& rewardName);
    void Show(bool selected);
    void Hide();
    // From now until the next Show the card takes no taps (its page is closing: the choice is over).
    void StopTakingTaps() { takesTaps = false; }
    // A tap on the card: an unselected card becomes selected and its option is tried.
    void InfoButton();
    void Deselect();
    void GetButton();
    void GetButtonRV();

    bool IsSelected() const { return isSelected; }
    const ShipPartData* Data() const { return data; }
    const std::string& RVEventName() const { return rvEventName; }
    engine::Image* SelectImage() const { return selectImage.Get(); }

    template <class V>
    void Fields(V& v) {
        v("panel", panel);
        v("canvasGroup", canvasGroup);
        v("infoCanvasGroup", infoCanvasGroup);
        v("previewImage", previewImage);
        v("fishText", fishText);
        v("starsText", starsText);
        v("adButton", adButton);
        v("getButton", getButton);
        v("infoButton", infoButton);
    }

private:
    void MovePanel(std::shared_ptr<TweenCase>& slot, float height, float time, Ease::Type ease);
    static void KillCase(std::shared_ptr<TweenCase>& tween);
    void KillSelectionTweens();

    std::shared_ptr<TweenCase> moveCase;
    std::shared_ptr<TweenCase> fadeCase;
    std::shared_ptr<TweenCase> selectMoveCase;
    std::shared_ptr<TweenCase> selectFadeCase;
    std::shared_ptr<TweenCase> selectOutlineFade;
    engine::Ref<engine::Image> selectImage;
    std::string rvEventName;
    const ShipPartData* data = nullptr;  // upgrade assets live for the whole run
    bool isSelected = false;
    bool isShowing = false;
    bool takesTaps = false;
};

}  // namespace Brightwell::HarborFalcon
