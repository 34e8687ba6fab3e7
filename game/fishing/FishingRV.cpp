/*
 * Runs the rewarded offer from its appearance to the request it leads to. Activate shows the
 * pickup, the trigger zone calls OnPlayerEntered, and that opens the reward window with two
 * callbacks: both close and disable the offer, but just one goes on to start the request. The
 * isOpen flag spans the time between opening the window and either callback, and the request timer
 * reads it too.
 */
#include "game/fishing/FishingRV.h"

#include <cmath>

#include "framework/save/SaveController.h"
#include "framework/tween/Tween.h"
#include "framework/ui/UIController.h"
#include "game/fishing/FishingController.h"
#include "game/fishing/FishingHelpers.h"
#include "game/fishing/FishingTutorialSave.h"
#include "game/hud/RewardedData.h"
#include "game/hud/UIRewardWindow.h"

namespace Brightwell::HarborFalcon::Fishing {

namespace {
std::shared_ptr<FishingTutorialSave> TutorialSave() {
    return SaveController::GetSaveObject<FishingTutorialSave>(FishingTutorialSave::SAVE_NAME);
}
}  // namespace

std::int32_t FishingRV::OfferAmount(std::int32_t basis, bool first) {
    if (!first) return basis;
    // The basis is halved as a double and rounded to the nearest integer, so 250 gives 125 and 300
    // gives 150.
    return static_cast<std::int32_t>(std::nearbyint(static_cast<double>(basis) / 2.0));
}

void FishingRV::Initialise(FishingController* controller) {
    fishingController = controller;
    if (PlayerTriggerZone* zone = triggerZone.Get()) {
        // This struct is a plain part of the controller, so callbacks hold a Ref to the controller
        // and reach the offer through RV().
        engine::Ref<FishingController> owner(controller);
        zone->Initialise(
            [owner] {
                if (FishingController* c = owner.Get()) c->RV().OnPlayerEntered();
            },
            {});
    }
    if (engine::GameObject* o = rvObject.Get()) o->SetActive(false);
    isActive = false;
}

void FishingRV::Activate() {
    // A hide still pending from Disable would otherwise switch the object off shortly after it
    // reappears.
    KillTween(hideCase);
    isActive = true;
    if (engine::GameObject* o = rvObject.Get()) o->SetActive(true);
    if (engine::ParticleSystem* p = shineParticleSystem.Get()) p->Play();
    if (engine::Animator* a = animator.Get()) {
        a->Play("Default");
        if (a->HasParameter("Appear")) a->SetTrigger("Appear");
    }
}

void FishingRV::Disable() {
    const bool wasShown = isActive;
    isActive = false;
    if (engine::ParticleSystem* p = shineParticleSystem.Get()) p->Stop();
    if (engine::Animator* a = animator.Get())
        if (a->HasParameter("Disappear")) a->SetTrigger("Disappear");
    // With nothing shown and no hide ever started there is no object to switch off. Otherwise the
    // delay starts anew, leaving the "Disappear" animation HIDE_DELAY seconds to play.
    if (!wasShown && !hideCase) return;
    engine::Ref<engine::GameObject> object = rvObject;
    KillTween(hideCase);
    hideCase = Tween::DelayedCall(HIDE_DELAY, [object] {
        if (engine::GameObject* o = object.Get()) o->SetActive(false);
    });
}

void FishingRV::OnPlayerEntered() {
    // While a request runs the offer cannot be taken: its request would be lost (and a free
    // first offer used up) for nothing.
    if (!isActive || isOpen || !fishingController || fishingController->IsActive()) return;
    std::shared_ptr<FishingTutorialSave> save = TutorialSave();
    // Without a save object the offer counts as not the first, so it is never given away free.
    const bool first = save && !save->isRVUsed;
    rewardAmount = OfferAmount(fishingController->GetRVRewardAmount(), first);
    UIRewardWindow* window = UIController::GetPage<UIRewardWindow>();
    if (!window) return;
    // Set only once the window is known to exist: set earlier, a missing page would leave it true
    // and block both this offer and the request timer.
    isOpen = true;
    engine::Ref<FishingController> owner(fishingController);
    const std::int32_t amount = rewardAmount;
    window->InitialiseAndActivate(
        RVType::Fishing, first, amount,
        [owner] {
            if (FishingController* c = owner.Get()) {
                c->RV().OnWindowClosed();
                c->RV().Disable();
            }
        },
        [owner, amount, first] {
            FishingController* c = owner.Get();
            if (!c) return;
            c->RV().OnWindowClosed();
            c->RV().Disable();
            if (c->IsActive()) return;  // nothing posts a request while the window is open
            // The free offer is used up only here, just before its request starts; the other
            // callback leaves it for next time.
            if (first)
                if (std::shared_ptr<FishingTutorialSave> s = TutorialSave()) {
                    s->isRVUsed = true;
                    SaveController::MarkAsSaveIsRequired();
                }
            c->ActivateRewardedRequest(amount);
        },
        {});
}

}  // namespace Brightwell::HarborFalcon::Fishing
