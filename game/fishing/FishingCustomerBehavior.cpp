/*
 * Runs the fishing customer from request to payout. Activate shows the character, fills the
 * request panel and waits. CompleteRequest then forces the panel open, moves the camera and starts
 * one of two timed routines: a catch is stacked fish by fish and paid for, an empty catch gets a
 * boot and no money. Both routines end by hiding the character, clearing isPaying and telling the
 * controller. The panel normally pops up and shrinks as the player enters and leaves its zone, but
 * ignores those moves while it is forced open.
 */
#include "game/fishing/FishingCustomerBehavior.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "framework/audio/AudioController.h"
#include "framework/camera/TutorialCamera.h"
#include "framework/currencies/CurrenciesHelper.h"
#include "framework/tween/Ease.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "game/fishing/FishesDatabase.h"
#include "game/fishing/FishingController.h"
#include "game/fishing/FishingHelpers.h"
#include "game/port/LevelController.h"

namespace Brightwell::HarborFalcon::Fishing {

// --- Request panel ----------------------------------------------------------------------------------

void FishingRequestUIIndicator::Initialise(FishingController* controller) {
    fishingController = controller;
    engine::Canvas* c = canvas.Get();
    if (!c) return;
    engine::Transform* t = c->GetTransform();
    defaultScale = t->LocalScale();
    if (auto* rect = c->GetComponent<engine::RectTransform>()) defaultCanvasSize = rect->SizeDelta();
    canvasPosition = t->Position();
    c->SetEnabled(false);
    c->GetGameObject()->SetActive(false);
    isShowing = false;
    isVisible = false;
}

void FishingRequestUIIndicator::SetRequest(const FishingRequest& request, const FishesDatabase* database) {
    // Rows are recycled instead of destroyed: the old ones are hidden and kept as spares, and
    // those already destroyed are dropped.
    for (auto& row : rows)
        if (engine::GameObject* g = row.Get()) {
            g->SetActive(false);
            spareRows.push_back(row);
        }
    rows.clear();
    // CompleteRequest leaves both panels hidden and the result mark showing, so each new request
    // has to swap them back.
    if (engine::RectTransform* r = requestPanelRectTransform.Get()) r->GetGameObject()->SetActive(true);
    if (engine::RectTransform* r = rewardPanelRectTransform.Get()) r->GetGameObject()->SetActive(true);
    if (engine::Image* mark = completeImage.Get()) mark->GetGameObject()->SetActive(false);
    // The canvas height is the margin plus the reward panel plus each row. With a reward panel of
    // 20 and two rows of 17 it comes to 15 + 20 + 34 = 69.
    float height = EXTRA_HEIGHT;
    if (engine::RectTransform* r = rewardPanelRectTransform.Get()) height += r->SizeDelta().y;
    int i = 0;
    for (const auto& [kind, count] : request.Fish()) {
        engine::GameObject* row = nullptr;
        // A spare may have been destroyed since it was stored, so this pops until a live one turns
        // up or the list runs out; only then is a new row made.
        while (!spareRows.empty() && !row) {
            row = spareRows.back().Get();
            spareRows.pop_back();
        }
        if (!row && requestFishUIObject)
            row = engine::Instantiate(requestFishUIObject, requestPanelRectTransform
                                                               ? requestPanelRectTransform.Get()->GetTransform()
                                                               : nullptr);
        // Without a row template no further row can be made, so the list stops here and the reward
        // and height are still set.
        if (!row) break;
        row->SetActive(true);
        auto* rect = row->GetComponent<engine::RectTransform>();
        if (rect) {
            // Rows run downwards from the top: the first sits at -17, the second at -34, the third
            // at -51.
            rect->SetAnchoredPosition({0.0f, EXTRA_OFFSET + EXTRA_OFFSET * static_cast<float>(i)});
            height += rect->SizeDelta().y;
        }
        // The template's child order matters: the icon is looked up at index 0 and the count at
        // index 1. A row with fewer children just goes without that part.
        const auto& children = row->GetTransform()->Children();
        if (children.size() > 0 && database)
            if (auto* icon = children[0]->GetComponent<engine::Image>()) icon->SetSprite(database->GetIcon(kind));
        if (children.size() > 1)
            if (auto* text = children[1]->GetComponent<engine::Text>()) text->SetText("x" + std::to_string(count));
        rows.emplace_back(row);
        ++i;
    }
    if (engine::Text* reward = rewardAmountText.Get()) reward->SetText(CurrenciesHelper::Format(request.Reward()));
    if (engine::Canvas* c = canvas.Get())
        if (auto* rect = c->GetComponent<engine::RectTransform>()) rect->SetSizeDelta({defaultCanvasSize.x, height});
}

// Switches the canvas on at zero scale, so the panel takes part in distance checks but stays
// unseen until ShowAnimation grows it.
void FishingRequestUIIndicator::Activate() {
    engine::Canvas* c = canvas.Get();
    if (!c) return;
    c->GetGameObject()->SetActive(true);
    c->SetEnabled(true);
    c->GetTransform()->SetLocalScale(engine::Vector3::Zero());
    isShowing = true;
    isVisible = false;
}

// The controller hears about the player in every case; only the pop-up is skipped while the panel
// is forced open. Leaving the zone works the same way.
void FishingRequestUIIndicator::PlayerEnteredZone() {
    if (fishingController) fishingController->PlayerEnteredZone();
    if (!isForceActivated) ShowAnimation();
}

void FishingRequestUIIndicator::PlayerLeavedZone() {
    if (fishingController) fishingController->PlayerLeavedZone();
    if (!isForceActivated) HideAnimation();
}

void FishingRequestUIIndicator::ShowAnimation() {
    engine::Canvas* c = canvas.Get();
    if (!c) return;
    AudioController::PlaySound(AudioController::Sounds().panelOpening);
    // The previous scale tween is stopped first, since a show and a hide running together would
    // both write the scale.
    KillTween(scaleCase);
    scaleCase = TweenExtensions::DOScale(c->GetTransform(), defaultScale, SCALE_TIME)->SetEasing(Ease::Type::SineInOut);
    isVisible = true;
}

void FishingRequestUIIndicator::HideAnimation() {
    engine::Canvas* c = canvas.Get();
    // Cleared before the canvas check, so the panel counts as hidden even when there is no canvas
    // to animate.
    isVisible = false;
    if (!c) return;
    KillTween(scaleCase);
    scaleCase = TweenExtensions::DOScale(c->GetTransform(), 0.0f, SCALE_TIME)->SetEasing(Ease::Type::SineInOut);
}

void FishingRequestUIIndicator::EnableForceActivation() {
    // The flag goes up first, so from here on the player leaving the zone can't shrink the panel.
    // Activate resets isVisible, which makes the next check play the pop-up for a panel that was
    // off.
    isForceActivated = true;
    if (!isShowing) Activate();
    if (!isVisible) ShowAnimation();
}

// Swaps the request and reward for a single mark and shrinks the canvas around it to 40 by 40.
// SetRequest later gives the canvas its full size again.
void FishingRequestUIIndicator::CompleteRequest(bool success) {
    if (engine::RectTransform* r = requestPanelRectTransform.Get()) r->GetGameObject()->SetActive(false);
    if (engine::RectTransform* r = rewardPanelRectTransform.Get()) r->GetGameObject()->SetActive(false);
    if (engine::Image* mark = completeImage.Get()) {
        mark->GetGameObject()->SetActive(true);
        mark->SetSprite(success ? completePositiveSprite : completeNegaviteSprite);
        mark->SetColor(success ? completePositiveColor : completeNegaviteColor);
    }
    if (engine::Canvas* c = canvas.Get())
        if (auto* rect = c->GetComponent<engine::RectTransform>()) {
            KillTween(sizeCase);
            sizeCase = TweenExtensions::DOSize(rect, engine::Vector3{RESULT_SIZE.x, RESULT_SIZE.y, 0.0f}, 0.2f)
                           ->SetEasing(Ease::Type::BackOut);
        }
}

// Takes the panel out of the showing state and shrinks it. The canvas object itself stays active
// at zero scale.
void FishingRequestUIIndicator::Disable() {
    isShowing = false;
    HideAnimation();
}

// --- Fish stack -------------------------------------------------------------------------------------

void FishesStorage::AddFish(FishType type, const FishesDatabase* database) {
    engine::Transform* parent = storageTransform.Get();
    if (!parent || !database) return;
    const engine::TemplateRef preview = database->GetPreviewPrefab(type);
    if (!preview) return;
    engine::GameObject* fish = engine::Instantiate(preview, parent);
    if (!fish) return;
    engine::Transform* t = fish->GetTransform();
    t->SetLocalRotation(engine::Quaternion::Identity());
    t->SetLocalScale(engine::Vector3::Zero());
    // The height uses the count before this fish is added: the first lies at 0, the second at 0.8,
    // the third at 1.6.
    t->SetLocalPosition({0.0f, static_cast<float>(activeObjects.size()) * FISH_OFFSET, 0.0f});
    TweenExtensions::DOScale(t, 1.0f, animationTime)->SetEasing(Ease::Type::BackOut);
    activeObjects.emplace_back(fish);
}

void FishesStorage::Reset() {
    for (auto& fish : activeObjects) DestroyObject(fish.Get());
    activeObjects.clear();
}

// --- Customer ---------------------------------------------------------------------------------------

void FishingCustomerBehavior::OnEnable() {
    // The flag keeps registration in step, so repeated enables add the panel once and OnDestroy
    // can call OnDisable again without removing it twice.
    if (!registered) {
        DistanceToggleRegistration::Add(&requestUIIndicator);
        registered = true;
    }
}

void FishingCustomerBehavior::OnDisable() {
    if (registered) {
        DistanceToggleRegistration::Remove(&requestUIIndicator);
        registered = false;
    }
}

void FishingCustomerBehavior::Initialise(FishingController* controller) {
    fishingController = controller;
    requestUIIndicator.Initialise(controller);
    if (MoneyStackBehaviour* stack = moneyStackBehaviour.Get())
        stack->Init(MoneyStackBehaviour::GetFishingMoneyStackHash(LevelController::LevelNumber()));
    if (engine::Animator* a = characterAnimator.Get()) a->GetGameObject()->SetActive(false);
    if (engine::GameObject* o = obstacleObject.Get()) o->SetActive(false);
    isActive = false;
    // Re-register with the level's scan, which was emptied when the level was set up.
    if (registered) DistanceToggleRegistration::Remove(&requestUIIndicator);
    DistanceToggleRegistration::Add(&requestUIIndicator);
    registered = true;
}

bool FishingCustomerBehavior::IsCharacterShown() const {
    const engine::Animator* a = characterAnimator.Get();
    return a && a->GetGameObject()->ActiveSelf();
}

void FishingCustomerBehavior::Activate(const FishingRequest& request) {
    if (isActive) return;
    activeRequest = request;
    isActive = true;
    // The last visit left its fish in place and shrank their parent to zero, so the stack is
    // emptied and its scale restored before new fish are added.
    fishesStorage.Reset();
    if (engine::Transform* s = fishesStorage.StorageTransform()) s->SetLocalScale(engine::Vector3::One());
    if (engine::GameObject* o = obstacleObject.Get()) o->SetActive(true);
    ActivateCharacter();
    requestUIIndicator.SetRequest(request, fishingController ? fishingController->Database() : nullptr);
    requestUIIndicator.Activate();
}

void FishingCustomerBehavior::ActivateCharacter() {
    engine::Animator* a = characterAnimator.Get();
    // A character that is already shown is left alone, so its spawn animation doesn't restart.
    if (!a || a->GetGameObject()->ActiveSelf()) return;
    a->GetGameObject()->SetActive(true);
    // A Despawn trigger that was set but not yet used up would send the character away right after
    // spawning.
    if (a->HasParameter("Despawn")) a->ResetTrigger("Despawn");
    a->Play("Spawn");
    if (a->HasParameter("Holding")) a->SetBool("Holding", false);
    if (engine::GameObject* prop = moneyCaseAnimation.Get()) prop->SetActive(true);
}

// Starts the exit only: the character object stays active so the Despawn animation can play, and
// the calling routine switches it off later.
void FishingCustomerBehavior::DisableCharacter(bool disableStorage) {
    engine::Animator* a = characterAnimator.Get();
    if (disableStorage) {
        if (a && a->HasParameter("Holding")) a->SetBool("Holding", false);
        if (engine::Transform* s = fishesStorage.StorageTransform()) {
            KillTween(storageCase);
            storageCase = TweenExtensions::DOScale(s, 0.0f, 0.14f);
        }
    }
    if (a && a->HasParameter("Despawn")) a->SetTrigger("Despawn");
    if (engine::GameObject* o = obstacleObject.Get()) o->SetActive(false);
}

// A full catch returns the whole reward directly, so it doesn't depend on the per-fish rate
// multiplying back to it exactly. If five fish are worth 250 at 50 each, three caught pay 150.
std::int32_t FishingCustomerBehavior::PaymentFor(const FishingRequest& request, int caught) {
    if (caught >= request.FishAmount()) return request.Reward();
    return request.RewardPerFish() * caught;
}

void FishingCustomerBehavior::CompleteRequest(const std::vector<FishType>& caught) {
    if (!isActive) return;
    requestUIIndicator.EnableForceActivation();
    // isPaying takes over from isActive here and stays set until the chosen routine ends, also
    // when nothing was caught and nothing is paid.
    isActive = false;
    isPaying = true;
    engine::Transform* point = cameraPreviewPoint.Get();
    const engine::Vector3 at = point ? point->Position() : GetTransform()->Position();
    // The callback can run after this customer is gone, so it holds a checked reference and its
    // own copy of the catch.
    engine::Ref<FishingCustomerBehavior> self(this);
    TutorialCamera::Focus(at, FOCUS_HOLD, nullptr, [self, caught] {
        FishingCustomerBehavior* c = self.Get();
        if (!c) return;
        if (caught.empty()) c->StartRoutine(c->FailSequence());
        else c->StartRoutine(c->CompleteSequence(caught));
    });
}

// The catch is taken by value because the routine outlives the call that starts it; a reference
// could dangle after the first wait.
engine::Routine FishingCustomerBehavior::CompleteSequence(std::vector<FishType> caught) {
    co_await engine::Wait::Seconds(0.4);
    if (engine::Animator* a = characterAnimator.Get())
        if (a->HasParameter("Holding")) a->SetBool("Holding", true);
    co_await engine::Wait::Seconds(0.1);
    const FishesDatabase* database = fishingController ? fishingController->Database() : nullptr;
    for (FishType kind : caught) {
        fishesStorage.AddFish(kind, database);
        co_await engine::Wait::Seconds(0.08);
    }
    requestUIIndicator.CompleteRequest(true);
    co_await engine::Wait::Seconds(1.0);
    DisableCharacter(true);
    requestUIIndicator.Disable();
    co_await engine::Wait::Seconds(0.5);
    if (engine::GameObject* prop = moneyCaseAnimation.Get()) prop->SetActive(false);
    // Waits for the whole payment, about a second of small steps, before the final pause and the
    // hand-back to the controller.
    co_await engine::Wait::For(StartRoutine(Pay(PaymentFor(activeRequest, static_cast<int>(caught.size())))));
    co_await engine::Wait::Seconds(2.0);
    if (engine::Animator* a = characterAnimator.Get()) a->GetGameObject()->SetActive(false);
    // Cleared before the controller is called, so it finds the customer neither active nor paying.
    // The panel's forced state is lifted last, which keeps zone moves from reopening it during the
    // exit.
    isPaying = false;
    if (fishingController) fishingController->OnRequestCompleted();
    requestUIIndicator.DisableForceActivation();
}

// Follows the same course as CompleteSequence, with a single boot in place of the catch, the
// negative mark and no call to Pay.
engine::Routine FishingCustomerBehavior::FailSequence() {
    co_await engine::Wait::Seconds(0.4);
    if (engine::Animator* a = characterAnimator.Get())
        if (a->HasParameter("Holding")) a->SetBool("Holding", true);
    const FishesDatabase* database = fishingController ? fishingController->Database() : nullptr;
    fishesStorage.AddFish(FishType::Boot, database);
    co_await engine::Wait::Seconds(0.4);
    requestUIIndicator.CompleteRequest(false);
    co_await engine::Wait::Seconds(1.5);
    DisableCharacter(true);
    requestUIIndicator.Disable();
    co_await engine::Wait::Seconds(0.5);
    if (engine::GameObject* prop = moneyCaseAnimation.Get()) prop->SetActive(false);
    co_await engine::Wait::Seconds(1.5);
    if (engine::Animator* a = characterAnimator.Get()) a->GetGameObject()->SetActive(false);
    isPaying = false;
    if (fishingController) {
        fishingController->OnRequestCompleted();
        fishingController->ActivateFishingRV(1.0f);
    }
    requestUIIndicator.DisableForceActivation();
}

// Splits the total into ten equal parts and adds what the division left over. For 137 that is ten
// times 13, then 7. For 7 the step is 0, so the ten waits pass without money and all 7 arrive at
// the end.
engine::Routine FishingCustomerBehavior::Pay(std::int32_t total) {
    MoneyStackBehaviour* stack = moneyStackBehaviour.Get();
    const std::int32_t step = PaymentStep(total);
    for (int i = 0; i < PAYMENT_STEPS; ++i) {
        if (stack && step > 0) stack->AddMoney(step);
        co_await engine::Wait::Seconds(0.1);
    }
    const std::int32_t rest = total - step * PAYMENT_STEPS;
    if (stack && rest > 0) stack->AddMoney(rest);
}

}  // namespace Brightwell::HarborFalcon::Fishing
