/*
 * Runs the first fishing trip through three saved stages, with control passing from camera
 * callbacks to the customer's trigger zone, then to the fishing events and last to the money pile.
 * OnTutorialStarted can enter at any stage and sets up again what the live path would have left in
 * place. The controller linked by InitialiseFor is the way to the customer, the zone and the
 * events, so it must be set before the start. Subscriptions are kept as handles and taken off when
 * their event has been used or in OnDestroy. Delayed and event callbacks hold a Ref and check that
 * the tutorial still exists.
 */
#include "game/tutorials/FishingTutorial.h"

#include <cstdint>
#include <functional>

#include "bridge/guide/GuideData.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/World.h"
#include "framework/camera/TutorialCamera.h"
#include "framework/save/SaveController.h"
#include "framework/tween/Tween.h"
#include "framework/ui/FloatingJoystick.h"
#include "game/characters/PlayerBehavior.h"
#include "game/economy/MoneyStackBehaviour.h"
#include "game/fishing/FishingController.h"
#include "game/fishing/FishingCustomerBehavior.h"
#include "game/fishing/FishingRequest.h"
#include "game/fishing/FishingZoneBehavior.h"
#include "game/hud/UIGame.h"
#include "game/tutorials/TutorialController.h"
#include "services/analytics/AnalyticsController.h"

namespace Brightwell::HarborFalcon {

using Fishing::FishingController;
using Fishing::FishingCustomerBehavior;

// These five steps are finer than the three stages: taking the request sends 0 and 1, fishing
// sends 2 and 3, and the money pickup sends 4.
const char* FishingTutorial::StepName(int step) {
    switch (step) {
        case 0: return "TutorialStarted";
        case 1: return "RequestActivated";
        case 2: return "FishingStarted";
        case 3: return "FishingFinished";
        case 4: return "TutorialFinished";
        default: return "";
    }
}

void FishingTutorial::OnDestroy() {
    // The controller may have gone first, and its events with it. The arrow and the line are
    // removed in either case.
    if (FishingController* c = fishingController.Get()) {
        c->OnFishingStarted.Remove(startedHandle);
        c->OnFishingFinished.Remove(finishedHandle);
        if (FishingCustomerBehavior* customer = c->FishingCustomer())
            if (MoneyStackBehaviour* stack = customer->MoneyStack()) stack->OnMoneyPickedUp.Remove(moneyHandle);
    }
    HideArrow();
    DisableGuideLine();
}

std::shared_ptr<TutorialBaseSave> FishingTutorial::BindSaveData() {
    // Both pointers share one record: the base works with the common part, and fishingSave reaches
    // the extra fields without a cast.
    fishingSave = BindRecord<Fishing::FishingTutorialSave>();
    return fishingSave;
}

void FishingTutorial::InitialiseFor(FishingController& controller) {
    Initialise();
    fishingController = engine::Ref<FishingController>(&controller);
    // Through the registry, like every tutorial, so that a game that skips its tutorials skips
    // this one too.
    TutorialController::GetTutorial(tutorialId);
}

void FishingTutorial::SendProgressAnalytics(int step) {
    // The record keeps the highest step sent. With 2 stored, step 1 or 2 is dropped, while step 3
    // is sent and stored. A resumed stage therefore does not report itself twice.
    if (!fishingSave || step <= fishingSave->lastAnalyticsProgressSent) return;
    AnalyticsController::OnFishingTutorial(StepName(step));
    fishingSave->lastAnalyticsProgressSent = step;
    SaveController::MarkAsSaveIsRequired();
}

void FishingTutorial::ResetTutorial() {
    TutorialBaseSave* save = SaveData();
    if (!save) return;
    // The analytics mark is left alone, so a replay after a reset does not send its steps again.
    // This changes the record and does not start the tutorial.
    save->isFinished = false;
    save->progress = 0;
}

void FishingTutorial::StartTutorial() {
    // InitialiseFor calls Initialise too, so it has to bear being called twice. It comes first
    // here because IsFinished needs the bound record.
    Initialise();
    if (!fishingController.Get() || IsFinished()) return;
    TutorialBehavior::StartTutorial();
}

void FishingTutorial::OnTutorialStarted(int step) {
    FishingController* controller = fishingController.Get();
    if (!controller) return;
    engine::Ref<FishingTutorial> self(this);
    switch (step) {
        case STAGE_TAKE_REQUEST: {
            SendProgressAnalytics(0);
            engine::Transform* point = cameraCustomerPreviewPoint.Get();
            const engine::Vector3 at = point ? point->Position() : controller->GetTransform()->Position();
            // The trigger zone opens in the camera callback and not before, so the player cannot
            // set off the request until the customer has been shown. The customer's character is
            // activated in the same callback.
            TutorialCamera::Focus(
                at, CUSTOMER_HOLD, nullptr,
                [self] {
                    FishingTutorial* t = self.Get();
                    if (!t) return;
                    if (PlayerTriggerZone* zone = t->playerTriggerZone.Get()) {
                        zone->GetGameObject()->SetActive(true);
                        zone->Initialise(
                            [self] {
                                if (FishingTutorial* tt = self.Get()) tt->OnPlayerCloseToCustomer();
                            },
                            {});
                    }
                    if (FishingController* c = t->fishingController.Get())
                        if (FishingCustomerBehavior* customer = c->FishingCustomer()) customer->ActivateCharacter();
                },
                nullptr,
                [self] {
                    FishingTutorial* t = self.Get();
                    FishingController* c = t ? t->fishingController.Get() : nullptr;
                    // A request indicator that was forced on is released by the last callback; one
                    // that was not forced is left as it is.
                    if (FishingCustomerBehavior* customer = c ? c->FishingCustomer() : nullptr)
                        if (customer->RequestUIIndicator().IsForceActivated())
                            customer->RequestUIIndicator().DisableForceActivation();
                });
            return;
        }
        case STAGE_FISHING:
            // Resuming here skips the walk to the customer, so the subscription and the request
            // that OnPlayerCloseToCustomer would have made are made again. The camera goes to the
            // pier without the 1.5 s delay.
            startedHandle = controller->OnFishingStarted.Add([self] {
                if (FishingTutorial* t = self.Get()) t->OnFishingStarted();
            });
            StartRequest();
            FocusPier();
            return;
        case STAGE_MONEY_PICKUP:
        // Any later stage value is handled as the money pickup.
        default: {
            ListenForMoney();
            FishingCustomerBehavior* customer = controller->FishingCustomer();
            MoneyStackBehaviour* stack = customer ? customer->MoneyStack() : nullptr;
            // An empty pile could not be picked up and the tutorial would never end, so the reward
            // is put back. A pile that still holds money is left alone, which avoids paying twice.
            if (stack && stack->Amount() <= 0) stack->AddMoney(controller->GetRewardAmount());
            return;
        }
    }
}

void FishingTutorial::StartRequest() {
    FishingController* controller = fishingController.Get();
    const Fishing::FishesDatabase* database = controller ? controller->Database() : nullptr;
    if (!controller || !database) return;
    // One fish for the controller's reward amount. The request is built from the fish database, so
    // without one no requirements are set.
    controller->SetRequirements(Fishing::FishingRequest(1, controller->GetRewardAmount(), *database));
}

void FishingTutorial::OnPlayerCloseToCustomer() {
    // The stage test makes a repeated trigger harmless: once the stage is STAGE_FISHING, a second
    // call returns before it can subscribe again.
    if (!SaveData() || Progress() != STAGE_TAKE_REQUEST) return;
    SendProgressAnalytics(1);
    FloatingJoystick::HideAndReset();
    if (PlayerTriggerZone* zone = playerTriggerZone.Get()) {
        // The zone has done its one job, so it is reset and its object turned off until stage 0 is
        // started again.
        zone->Reset();
        zone->GetGameObject()->SetActive(false);
    }
    StartRequest();
    if (UIGame* screen = UIGame::Instance()) screen->DisableFishingButton();
    SetProgress(STAGE_FISHING);
    engine::Ref<FishingTutorial> self(this);
    if (FishingController* controller = fishingController.Get())
        startedHandle = controller->OnFishingStarted.Add([self] {
            if (FishingTutorial* t = self.Get()) t->OnFishingStarted();
        });
    // The line that led here has done its work.
    if (FishingController* controller = fishingController.Get())
        if (std::function<void()> line = controller->TakeLineArrow()) line();
    // Gives the request 1.5 s on screen before the camera leaves. The tutorial may be destroyed in
    // that time, so the call goes through the Ref.
    Tween::DelayedCall(PIER_DELAY, [self] {
        if (FishingTutorial* t = self.Get()) t->FocusPier();
    });
}

void FishingTutorial::FocusPier() {
    FishingController* controller = fishingController.Get();
    if (!controller) return;
    engine::Transform* point = cameraPierPreviewPoint.Get();
    Fishing::FishingZoneBehavior* zone = controller->FishingZone();
    // The authored preview point comes first, then the fishing zone, then the controller's own
    // position, so the camera has a target in every case.
    const engine::Vector3 at = point  ? point->Position()
                               : zone ? zone->GetTransform()->Position()
                                      : controller->GetTransform()->Position();
    engine::Ref<FishingTutorial> self(this);
    TutorialCamera::Focus(at, PIER_HOLD, nullptr, [self] {
        FishingTutorial* t = self.Get();
        FishingController* c = t ? t->fishingController.Get() : nullptr;
        // The trip may have started meanwhile: then no arrow.
        if (!c || c->IsFishing() || !t->SaveData() || t->Progress() != STAGE_FISHING) return;
        Fishing::FishingZoneBehavior* z = c->FishingZone();
        if (!z) return;
        // The old arrow goes before ownArrow is set again, because that flag tells HideArrow how
        // to dispose of it. Changed too early, it could destroy a pooled arrow or leave an own one
        // behind, merely switched off.
        t->HideArrow();
        const engine::Vector3 at = z->GetTransform()->Position() + engine::Vector3{0, ZONE_ARROW_HEIGHT, 0};
        engine::GameObject* arrow = TutorialController::SpawnTutorialArrow(at);
        // The prefab is used when the controller gives no arrow. Both kinds stand 9 units above
        // the zone.
        t->ownArrow = !arrow && t->zoneArrowPrefab;
        if (t->ownArrow)
            if ((arrow = engine::Instantiate(t->zoneArrowPrefab, nullptr))) arrow->GetTransform()->SetPosition(at);
        if (arrow) t->tutorialArrow = engine::Ref<engine::GameObject>(arrow);
        t->ShowGuideLine();
    });
}

// --- Guide layer ----------------------------------------------------------------------------

void FishingTutorial::ShowGuideLine() {
    const KPTOOL::TitleConfig* text =
        KPTOOL::GuideData::ShowableStep(static_cast<std::int32_t>(KPTOOL::GuideType::LEVEL_Guide7));
    // A guide that is not at this step leaves any existing line untouched. Otherwise the old line
    // is disabled before a new one is registered, since the member can hold just one.
    if (!text) return;
    DisableGuideLine();
    PlayerBehavior* player = PlayerBehavior::Instance();
    lineNavigationarrowCase =
        NavigationArrowController::RegisterLineArrow(player ? player->GetTransform() : nullptr, text->GetEndPos());
}

void FishingTutorial::DisableGuideLine() {
    // Disabled first and released after it: dropping the pointer alone would not tell the arrow to
    // go. A second call finds null and does nothing.
    if (lineNavigationarrowCase) lineNavigationarrowCase->DisableArrow();
    lineNavigationarrowCase = nullptr;
}

void FishingTutorial::CloseTutorial() {
    constexpr std::int32_t step = static_cast<std::int32_t>(KPTOOL::GuideType::LEVEL_Guide7);
    // Does nothing unless the guide can show this step, so calling it early or twice does not move
    // the guide on.
    if (!KPTOOL::GuideData::ShowableStep(step)) return;
    DisableGuideLine();
    KPTOOL::GuideData::CompleteStep(step);
}

void FishingTutorial::HideArrow() {
    if (engine::GameObject* arrow = tutorialArrow.Get()) {
        // An arrow made from the prefab belongs to the tutorial and is destroyed. One from the
        // controller goes back by being switched off, as the pool may use it again. The guide line
        // is not touched here.
        if (ownArrow) {
            if (engine::World* world = arrow->GetWorld()) world->Destroy(arrow);
        } else {
            arrow->SetActive(false);
        }
    }
    tutorialArrow = engine::Ref<engine::GameObject>();
}

void FishingTutorial::OnFishingStarted() {
    SendProgressAnalytics(2);
    engine::Ref<FishingTutorial> self(this);
    if (FishingController* controller = fishingController.Get()) {
        // Removes the handler while its own event is being raised, so the event has to allow that.
        // The finish is listened for from now on, which ties it to a trip that has begun.
        controller->OnFishingStarted.Remove(startedHandle);
        finishedHandle = controller->OnFishingFinished.Add([self] {
            if (FishingTutorial* t = self.Get()) t->OnFishingFinished();
        });
    }
    HideArrow();
}

void FishingTutorial::OnFishingFinished() {
    SendProgressAnalytics(3);
    if (FishingController* controller = fishingController.Get()) controller->OnFishingFinished.Remove(finishedHandle);
    // The pile is listened to before the stage moves on. Nothing is lost between the two, and
    // OnMoneyPicked ignores a pickup until STAGE_MONEY_PICKUP is set.
    ListenForMoney();
    SetProgress(STAGE_MONEY_PICKUP);
}

void FishingTutorial::ListenForMoney() {
    FishingController* controller = fishingController.Get();
    FishingCustomerBehavior* customer = controller ? controller->FishingCustomer() : nullptr;
    MoneyStackBehaviour* stack = customer ? customer->MoneyStack() : nullptr;
    if (!stack) return;
    // Taking off the earlier handle keeps one subscription at most, so a single pickup cannot run
    // OnMoneyPicked twice.
    stack->OnMoneyPickedUp.Remove(moneyHandle);
    engine::Ref<FishingTutorial> self(this);
    moneyHandle = stack->OnMoneyPickedUp.Add([self] {
        if (FishingTutorial* t = self.Get()) t->OnMoneyPicked();
    });
}

void FishingTutorial::OnMoneyPicked() {
    // A pickup in an earlier stage is passed over and the subscription stays, so the right one can
    // still finish the tutorial.
    if (!SaveData() || Progress() != STAGE_MONEY_PICKUP) return;
    SendProgressAnalytics(4);
    HideArrow();
    // The tutorial finishes itself before it tells the controller, so the spot's follow-up starts
    // after the lesson has closed. The subscription goes last, through the customer, which may be
    // missing.
    FinishTutorial();
    FishingController* controller = fishingController.Get();
    if (controller) controller->OnTutorialFinished();
    if (FishingCustomerBehavior* customer = controller ? controller->FishingCustomer() : nullptr)
        if (MoneyStackBehaviour* stack = customer->MoneyStack()) stack->OnMoneyPickedUp.Remove(moneyHandle);
}

}  // namespace Brightwell::HarborFalcon
