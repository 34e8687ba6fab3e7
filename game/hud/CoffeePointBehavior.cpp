/*
 * Runs a coffee stand on a dock that appears and hides in turns, offers a reward to a player who
 * stands still in its zone, and then counts down an effect on the dock's workers. Init connects
 * the crew and starts ShowAndHide; the appearing tween opens the zone, and Update opens the reward
 * window. StartCoffeEffect stops the idle cycle and starts Countdown, whose end calls
 * StopTheEffect and begins the cycle again. So the idle cycle and the countdown take turns, with
 * isEffectActive marking which one has the stand.
 */
#include "game/hud/CoffeePointBehavior.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "framework/ui/UIController.h"
#include "game/characters/PlayerBehavior.h"
#include "game/characters/WorkersManager.h"
#include "game/hud/UIRewardWindow.h"
#include "game/hud/WorldFollowButtonBehaviour.h"
#include "game/port/LevelController.h"
#include "game/port/PierBehavior.h"
#include "kits/oriel/OrielKit.h"
#include "services/console/OrielConsoleController.h"

namespace Brightwell::HarborFalcon {

namespace {

// Gives null if either the dock or its crew is absent. The event handlers call it each time, so
// they use whatever crew the dock has at that moment.
WorkersManager* CrewOf(PierBehavior* pier) {
    engine::GameObject* crew = pier ? pier->WorkersManager() : nullptr;
    return crew ? crew->GetComponent<WorkersManager>() : nullptr;
}

}  // namespace

void CoffeePointBehavior::Start() {
    // Nothing else in the port sets the point up: an authored dock is its own start.
    if (!isInited) {
        if (PierBehavior* pier = pierRef.Get()) Init(pier);
        else GetGameObject()->SetActive(false);
    }
}

void CoffeePointBehavior::Init(PierBehavior* pier) {
    // With the setting off nothing below happens: no crew connection, no marker and no idle cycle.
    if (!OrielConsoleController::EnableRV()) return;
    isInited = true;
    pierRef = pier;
    GetGameObject()->SetActive(true);
    if (engine::GameObject* display = canvasObject.Get()) {
        if (engine::Camera* camera = UIController::MainCamera()) {
            const engine::Transform* eye = camera->GetTransform();
            // Takes the camera's own forward and up directions instead of aiming at its position,
            // so the display lies parallel to the screen. It is set once and does not follow later
            // camera turns.
            display->GetTransform()->SetRotation(engine::Quaternion::LookRotation(eye->Forward(), eye->Up()));
        }
        display->SetActive(false);
    }
    if (engine::Collider* trigger = colliderRef.Get()) trigger->SetEnabled(false);
    // The stand begins invisible with its trigger off; AppearAnimation brings both in.
    GetTransform()->SetLocalScale(engine::Vector3::Zero());
    if (engine::GameObject* particle = zoneParticle.Get()) particle->SetActive(false);
    isEffectActive = false;
    firstTimeAppear = true;
    // The dock's crew drinks the coffee.
    engine::Ref<PierBehavior> dock(pier);
    // The connection is kept so that OnDestroy can undo it.
    crewStarted = OnEffectStarted.Connect([dock] {
        if (WorkersManager* crew = CrewOf(dock.Get())) crew->StartCoffeeEffect();
    });
    crewCompleted = OnEffectCompleted.Connect([dock] {
        if (WorkersManager* crew = CrewOf(dock.Get())) crew->CompleteCoffeeEffect();
    });
    if (WorldFollowButtonBehaviour* marker = followButton.Get()) marker->Init(GetTransform(), this);
    StartIdleBehaviour();
}

void CoffeePointBehavior::StartIdleBehaviour() {
    // Keeps a single cycle running; two would show and hide the stand against each other.
    if (showAndHide.IsRunning()) StopRoutine(showAndHide);
    showAndHide = StartRoutine(ShowAndHide());
}

bool CoffeePointBehavior::DockHasWorkers() const {
    const PierBehavior* pier = pierRef.Get();
    return pier && pier->WorkersAmount() > 0;
}

engine::Routine CoffeePointBehavior::ShowAndHide() {
    // Offers may not be allowed yet, so this checks again at intervals before any delay starts
    // counting.
    while (!(LevelController::CanShowRVs() && LevelController::RVObjectsEnabled()))
        co_await engine::Wait::Seconds(kOffersPollSeconds);
    if (firstTimeAppear) {
        firstTimeAppear = false;
        co_await engine::Wait::Seconds(settings.initialCoffePointSpawnDelay.RandomBetween());
    } else {
        // Later cycles begin when an effect has just ended, with the stand still at full size, so
        // it shrinks before the pause.
        HideAnimation();
        co_await engine::Wait::Seconds(settings.delayAfterUsage.RandomBetween());
    }
    if (DockHasWorkers()) AppearAnimation();
    // A first value of exactly -1 turns the cycling off: after this one chance to appear, the
    // stand no longer hides on a timer.
    if (settings.availableDuration.firstValue == -1.0f) co_return;
    // Both lengths are drawn once and reused on each lap. With 30 s shown and 10 s hidden, the
    // stand hides at 30, returns at 40 and hides again at 70.
    const float shown = settings.availableDuration.RandomBetween();
    const float hidden = settings.hiddenDuration.RandomBetween();
    co_await engine::Wait::Seconds(shown);
    for (;;) {
        if (DockHasWorkers()) HideAnimation();
        co_await engine::Wait::Seconds(hidden);
        if (DockHasWorkers()) AppearAnimation();
        co_await engine::Wait::Seconds(shown);
    }
}

void CoffeePointBehavior::KillScale() {
    if (scaleCase) scaleCase->Kill();
    scaleCase.reset();
}

void CoffeePointBehavior::SetZone(bool on) {
    if (engine::GameObject* particle = zoneParticle.Get()) particle->SetActive(on);
    if (engine::Collider* trigger = colliderRef.Get()) trigger->SetEnabled(on);
    isActive = on;
    // Closing the zone also ends the watch, so a player still standing there does not open the
    // window.
    if (!on) watchingStillness = false;
}

void CoffeePointBehavior::AppearAnimation() {
    kits::oriel::OrielKit::Analytics().RewardedSuggested(SUGGESTED_REWARD_NAME,
                                                         UIRewardWindow::SUGGESTED_PLACEMENT_TYPE);
    // The last effect left the countdown display on, so it is switched off before the stand grows
    // back.
    if (engine::GameObject* display = canvasObject.Get()) display->SetActive(false);
    KillScale();
    engine::Ref<CoffeePointBehavior> self(this);
    scaleCase =
        TweenExtensions::DOPushScale(GetTransform(), 1.3f, 1.0f, 0.4f, 0.1f, Ease::Type::SineIn, Ease::Type::SineOut);
    // The zone opens only after the pop has finished, so the player cannot trigger a stand that is
    // still growing.
    scaleCase->OnComplete([self] {
        if (CoffeePointBehavior* point = self.Get()) point->SetZone(true);
    });
    if (WorldFollowButtonBehaviour* marker = followButton.Get()) marker->Show();
}

void CoffeePointBehavior::HideAnimation() {
    KillScale();
    engine::Ref<CoffeePointBehavior> self(this);
    scaleCase =
        TweenExtensions::DOPushScale(GetTransform(), 1.2f, 0.0f, 0.1f, 0.3f, Ease::Type::SineIn, Ease::Type::SineOut);
    scaleCase->OnComplete([self] {
        if (CoffeePointBehavior* point = self.Get()) point->SetZone(false);
    });
    if (WorldFollowButtonBehaviour* marker = followButton.Get()) marker->Hide();
}

void CoffeePointBehavior::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->GetComponent<PlayerBehavior>()) return;
    watchingStillness = true;
    lastPlayerPosition = PlayerBehavior::Position();
}

void CoffeePointBehavior::OnTriggerExit(engine::Collider* other) {
    if (!other || !other->GetComponent<PlayerBehavior>()) return;
    watchingStillness = false;
}

void CoffeePointBehavior::Update() {
    if (!watchingStillness) return;
    const engine::Vector3 at = PlayerBehavior::Position();
    // Compares with the previous frame, not the point of entry, so the player may stop anywhere in
    // the zone. The watch ends before the window opens, so one entry opens it once and standing on
    // does not reopen it.
    if (PlayerBehavior::IsSamePosition(at, lastPlayerPosition)) {
        watchingStillness = false;
        OpenRewardWindow();
        return;
    }
    lastPlayerPosition = at;
}

void CoffeePointBehavior::OpenRewardWindow() {
    UIRewardWindow* window = UIController::GetPage<UIRewardWindow>();
    if (!window) return;
    engine::Ref<CoffeePointBehavior> self(this);
    window->InitialiseAndActivate(
        RVType::Coffee, false, 0,
        [self] {
            // While an effect is running the stand has to stay, because it carries the countdown,
            // so it is hidden only if none has started.
            if (CoffeePointBehavior* point = self.Get(); point && !point->IsEffectActive()) point->HideAnimation();
        },
        [self] {
            if (CoffeePointBehavior* point = self.Get()) point->StartCoffeEffect();
        },
        {});
}

void CoffeePointBehavior::StartCoffeEffect() {
    engine::Log::Info(kStartedLog);
    // A second reward during an effect changes nothing, which keeps to one countdown and one start
    // event.
    if (isEffectActive) return;
    // Left running, the idle cycle would shrink the stand in the middle of the countdown.
    // StopTheEffect starts it again.
    if (showAndHide.IsRunning()) StopRoutine(showAndHide);
    isEffectActive = true;
    OnEffectStarted.Raise();
    if (engine::Collider* trigger = colliderRef.Get()) trigger->SetEnabled(false);
    if (engine::GameObject* particle = zoneParticle.Get()) particle->SetActive(false);
    isActive = false;
    watchingStillness = false;
    if (engine::GameObject* display = canvasObject.Get()) display->SetActive(true);
    // The countdown takes the marker's place over the point.
    if (WorldFollowButtonBehaviour* marker = followButton.Get()) marker->Hide();
    countdown = StartRoutine(Countdown());
}

engine::Routine CoffeePointBehavior::Countdown() {
    const float total = settings.effectDuration;
    float remaining = total;
    double last = engine::Time::RealtimeSinceStartup();
    while (remaining > 0) {
        co_await engine::Wait::Frames(kCountdownFrames);
        const double now = engine::Time::RealtimeSinceStartup();
        // Subtracts the real time that has passed, so the length does not depend on the frame
        // rate. With a 60 s effect, 45.5 s in leaves 14.5: the text reads "14s" and the fill is
        // about 0.24.
        remaining -= static_cast<float>(now - last);
        last = now;
        // The last step can overshoot below zero, so the number is clamped to show "0s".
        if (engine::Text* text = timerText.Get())
            text->SetText(fmt::format("{}s", static_cast<int>(remaining > 0 ? remaining : 0)));
        if (engine::Image* fill = fillImage.Get()) fill->SetFillAmount(total > 0 ? remaining / total : 0);
    }
    co_await engine::Wait::NextFrame();
    StopTheEffect();
}

void CoffeePointBehavior::StopTheEffect() {
    engine::Log::Info(kStoppedLog);
    // Cleared before the event, so listeners that ask already see the effect as over.
    isEffectActive = false;
    OnEffectCompleted.Raise();
    StartIdleBehaviour();
}

void CoffeePointBehavior::OnDestroy() {
    KillScale();
    // The handlers hold the dock, not this stand, so they are disconnected explicitly when the
    // stand goes.
    crewStarted.Disconnect();
    crewCompleted.Disconnect();
}

void RegisterCoffeePointComponents() {
    engine::ComponentRegistry::Register<CoffeePointBehavior>("CoffeePointBehavior");
}

}  // namespace Brightwell::HarborFalcon
