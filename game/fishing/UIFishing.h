#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/reflect/AssetRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/Callbacks.h"
#include "framework/tween/TweenCase.h"
#include "framework/ui/UIPage.h"
#include "game/fishing/FishType.h"
#include "game/fishing/FishesDatabase.h"
#include "game/fishing/FishingRequest.h"

namespace Brightwell::HarborFalcon::Fishing {

// One requested kind on the fishing screen: caught / needed, then a checkmark.
class FishingRequirementsUIBehavior final : public engine::Component {
public:
    static constexpr float CHECKMARK_DELAY = 0.7f;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Image> fishImage;
    engine::Ref<engine::Text> amountText;
    engine::Ref<engine::Text> maxAmountText;
    engine::Ref<engine::Image> checkmarkImage;

    template <class V>
    void Fields(V& v) {
        v("canvasGroup", canvasGroup);
        v("fishImage", fishImage);
        v("amountText", amountText);
        v("maxAmountText", maxAmountText);
        v("checkmarkImage", checkmarkImage);
    }

    void Show(FishType type, const std::string& icon, std::int32_t maxAmount);
    void ChangeAmount(std::int32_t amount);
    void OnDisable() override;

    FishType Type() const { return fishType; }
    std::int32_t Amount() const { return amount; }
    std::int32_t MaxAmount() const { return maxAmount; }
    bool IsChecked() const;

private:
    void ShowCheckmark();

    FishType fishType = FishType::None;
    std::int32_t amount = 0;
    std::int32_t maxAmount = 0;
    std::shared_ptr<TweenCase> textCase;
    std::shared_ptr<TweenCase> checkCase;
    std::shared_ptr<TweenCase> fadeCase;
};

// The hooks left in the trip.
class FishingHookUIBehavior final : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Image> hookImage;
    engine::Ref<engine::Text> hooksAmountText;
    engine::Ref<engine::Image> redHookImage;

    template <class V>
    void Fields(V& v) {
        v("canvasGroup", canvasGroup);
        v("hookImage", hookImage);
        v("hooksAmountText", hooksAmountText);
        v("redHookImage", redHookImage);
    }

    void Show(int hooks);
    // A hook was used: the number swaps, the hook pulses and a red one drops away.
    void ChangeAmount(int hooks);
    // The extra hooks: only the number swaps.
    void ChangeAmountNoAnimation(int hooks);
    int Shown() const { return shown; }

private:
    void SwapText(int hooks);
    int shown = 0;
    std::shared_ptr<TweenCase> textCase;
    std::shared_ptr<TweenCase> redCase;
};

// The page of a fishing trip: a row per requested kind, the hooks counter and a close button
// (not in the tutorial's trip).
class UIFishing final : public UIPage {
public:
    static constexpr float FADE_TIME = 0.3f;
    static constexpr float LATER_ROWS_DELAY = 0.2f;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Button> closeButton;
    engine::AssetRef<FishesDatabase> database;
    std::vector<engine::Ref<FishingRequirementsUIBehavior>> fishRequirements;
    engine::Ref<FishingHookUIBehavior> hooksPanel;

    template <class V>
    void Fields(V& v) {
        UIPage::Fields(v);
        v("canvasGroup", canvasGroup);
        v("closeButton", closeButton);
        v("database", database);
        v("fishRequirements", fishRequirements);
        v("hooksPanel", hooksPanel);
    }

    // The close button's press (once allowed) ends the trip.
    SimpleCallback onFishingUIClosed;
    bool CanBeClosed = true;

    void Awake() override;
    void OnDestroy() override;
    void Init() override;
    void Show() override;
    void Hide() override;

    // `tutor`: the tutorial is over, so the trip may be closed.
    void Open(const FishCounts& requirements, int hooks, bool tutor);
    void UpdateRequrements(const FishCounts& left);
    void UpdateHooks(int hooks, bool animate);
    void HideCloseButton();
    void Close();

    const std::vector<engine::Ref<FishingRequirementsUIBehavior>>& Rows() const { return info; }
    bool IsCloseButtonShown() const;
    bool IsClosePending() const { return static_cast<bool>(closeRoutine); }

private:
    engine::Routine WaitToClose();
    void DeactivateRows();

    std::vector<engine::Ref<FishingRequirementsUIBehavior>> info;
    std::shared_ptr<TweenCase> fadeCase;
    std::shared_ptr<TweenCase> rowsCase;
    engine::RoutineHandle closeRoutine;
    int clickId = 0;
};

}  // namespace Brightwell::HarborFalcon::Fishing
