#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/reflect/AssetRef.h"
#include "game/characters/PlayerTriggerZone.h"
#include "game/fishing/FishingTutorialSave.h"
#include "game/fishing/IFishingTutorial.h"
#include "game/tutorials/NavigationArrowController.h"
#include "game/tutorials/TutorialBehavior.h"
#include "game/tutorials/TutorialID.h"

namespace Brightwell::HarborFalcon {

namespace Fishing {
class FishingController;
}

// The first trip of a fishing spot, in three steps: the camera shows the customer and the
// player walks up for a one-fish request; the camera shows the zone under an arrow and the
// player fishes with four hooks among three boots and one marked fish; then the player picks
// up the customer's money, and only then do the timed requests start. Its record is the common
// one with the analytics steps sent and the offer's flag after it.
class FishingTutorial final : public TutorialBehavior, public Fishing::IFishingTutorial {
public:
    static constexpr int STAGE_TAKE_REQUEST = 0;
    static constexpr int STAGE_FISHING = 1;
    static constexpr int STAGE_MONEY_PICKUP = 2;
    static constexpr float ZONE_ARROW_HEIGHT = 9.0f;
    static constexpr float CUSTOMER_HOLD = 2.5f;
    static constexpr float PIER_HOLD = 2.0f;
    static constexpr float PIER_DELAY = 1.5f;

    FishingTutorial() { tutorialId = TutorialID::Fishing; }

    engine::Ref<PlayerTriggerZone> playerTriggerZone;
    engine::Ref<engine::Transform> cameraCustomerPreviewPoint;
    engine::Ref<engine::Transform> cameraPierPreviewPoint;
    // The zone's arrow when the tutorials have no arrow of their own.
    engine::TemplateRef zoneArrowPrefab;

    template <class V>
    void Fields(V& v) {
        TutorialBehavior::Fields(v);
        v("playerTriggerZone", playerTriggerZone);
        v("cameraCustomerPreviewPoint", cameraCustomerPreviewPoint);
        v("cameraPierPreviewPoint", cameraPierPreviewPoint);
        v("zoneArrowPrefab", zoneArrowPrefab);
    }

    void OnDestroy() override;

    // Starts or resumes at the saved step once the spot is linked; a finished one stays so.
    void StartTutorial() override;

    // The spot's view of it.
    void InitialiseFor(Fishing::FishingController& controller) override;
    bool IsTutorialActive() const override { return IsActive(); }
    bool IsTutorialFinished() const override { return IsFinished(); }
    void CloseTutorial() override;

    // Developer: back to the first step.
    void ResetTutorial();
    engine::GameObject* ZoneArrow() const { return tutorialArrow.Get(); }
    LineNavigationArrowCase* GuideLine() const { return lineNavigationarrowCase.get(); }
    Fishing::FishingTutorialSave* FishingSaveData() const { return fishingSave.get(); }

    // Steps and their analytics names: sent once each, across restarts.
    static const char* StepName(int step);

protected:
    void OnTutorialStarted(int step) override;
    std::shared_ptr<TutorialBaseSave> BindSaveData() override;

private:
    void SendProgressAnalytics(int step);
    void OnPlayerCloseToCustomer();
    void StartRequest();
    void FocusPier();
    void OnFishingStarted();
    void OnFishingFinished();
    void OnMoneyPicked();
    void ListenForMoney();
    void HideArrow();
    void ShowGuideLine();
    void DisableGuideLine();

    std::shared_ptr<Fishing::FishingTutorialSave> fishingSave;  // the bound record, as its own type
    engine::Ref<Fishing::FishingController> fishingController;
    engine::Ref<engine::GameObject> tutorialArrow;
    std::shared_ptr<LineNavigationArrowCase> lineNavigationarrowCase;
    bool ownArrow = false;  // made from zoneArrowPrefab, not taken from the arrows' pool
    std::uint64_t startedHandle = 0;
    std::uint64_t finishedHandle = 0;
    std::uint64_t moneyHandle = 0;
};

}  // namespace Brightwell::HarborFalcon
