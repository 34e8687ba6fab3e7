/*
 * Offers a hoverboard pickup at timed intervals, counts a taken ride down and moves the plate that
 * shows its seconds. StartUp waits for the save and the main screen, fills the fields the other
 * methods lean on and then starts Cycle, the loop that finishes a saved ride and goes on to the
 * offers. Code that needs the loop to begin again sets the save first and then calls Run, which
 * stops the old routine. The save's isActive and its infinite flag are the state shared by the
 * loop, the per-frame pass check and the static calls.
 */
#include "game/hud/HoverboardSpawner.h"

#include <fmt/format.h>

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/core/Collaborator.h"
#include "framework/save/SaveController.h"
#include "framework/tween/Ease.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "game/characters/PlayerBehavior.h"
#include "game/hud/HoverboardRVBehavior.h"
#include "game/hud/IOfferTutorials.h"
#include "game/hud/UIGame.h"
#include "game/hud/WorkersRushBehavior.h"
#include "game/port/LevelController.h"
#include "services/meta/IWeeklyPass.h"

namespace Brightwell::HarborFalcon {

// --- Countdown plate -------------------------------------------------------------------------

void HoverboardCountdownBehavior::Awake() { rect = GetGameObject()->GetComponent<engine::RectTransform>(); }

void HoverboardCountdownBehavior::OnDestroy() {
    if (rectTween && !rectTween->isCompleted) rectTween->Kill();
    rectTween = nullptr;
}

void HoverboardCountdownBehavior::SlideTo(float x) {
    // The old slide ends first, so two tweens do not pull the same rect when Hide follows Show
    // within 0.3 seconds.
    if (rectTween && !rectTween->isCompleted) rectTween->Kill();
    rectTween = nullptr;
    engine::RectTransform* r = rect.Get();
    if (!r) return;
    // The target takes the rect's present y, so the plate moves sideways only.
    const engine::Vector2 to{x, r->AnchoredPosition().y};
    rectTween = TweenExtensions::DOAnchoredPosition(r, to, SLIDE_TIME);
    if (rectTween) rectTween->SetEasing(Ease::Type::SineOut);
}

void HoverboardCountdownBehavior::Show() {
    shown = true;
    SlideTo(SHOWN_X);
}

void HoverboardCountdownBehavior::Hide() {
    shown = false;
    SlideTo(HIDDEN_X);
}

std::string HoverboardCountdownBehavior::Format(std::int32_t seconds) {
    // A negative count reads 00:00. Minutes are not carried into hours: 75 gives 01:15 and 3600
    // gives 60:00.
    if (seconds < 0) seconds = 0;
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

void HoverboardCountdownBehavior::UpdateCountdown(std::int32_t seconds) {
    if (engine::Text* label = text.Get()) label->SetText(Format(seconds));
}

std::string HoverboardCountdownBehavior::Text() const {
    const engine::Text* label = text.Get();
    return label ? label->GetText() : std::string();
}

// --- Spawner ---------------------------------------------------------------------------------

void HoverboardSpawner::ResetState() {
    instance = nullptr;
    isPaused = false;
}

namespace {
// The constant exists for its initializer, which registers the reset of the static members without
// a call from elsewhere.
const bool kStateRegistered =
    engine::ProcessState::Register("HoverboardSpawner", &HoverboardSpawner::ResetState, engine::ProcessState::Services);

IHoverboardTutorial* Tutorial() { return Collaborator<IHoverboardTutorial>::Get(); }

// Sixty frames of 1/60 s add up to a hair under one second.
constexpr double kTickSlack = 1e-6;
}  // namespace

void HoverboardSpawner::Awake() {
    instance = this;
    Collaborator<IHoverboardPause>::Register(this);
}

void HoverboardSpawner::OnDestroy() {
    if (engine::GameObject* pickup = hoverboardRV.Get()) pickup->SetActive(false);
    Collaborator<IHoverboardPause>::Unregister(this);
    // A newer spawner may have taken `instance` in its own Awake; the older one must then leave it
    // alone.
    if (instance == this) instance = nullptr;
}

// Not kept in `running`: the start-up hands over to the ride or the offers itself.
void HoverboardSpawner::Start() { StartRoutine(StartUp()); }

void HoverboardSpawner::Run(engine::Routine routine) {
    StopRunning();
    running = StartRoutine(std::move(routine));
}

// Clearing the handle makes a second call harmless, as there is nothing left to stop.
void HoverboardSpawner::StopRunning() {
    if (running) StopRoutine(running);
    running = {};
}

engine::Routine HoverboardSpawner::StartUp() {
    // The save and the main screen come up with the game scene's controller.
    auto ready = [] { return SaveController::IsSaveLoaded() && UIGame::Instance() != nullptr; };
    if (!ready()) co_await engine::Wait::Until(ready);

    if (UIGame* page = UIGame::Instance()) countdown = page->HoverboardCountdown();
    save = SaveController::GetSaveObject<HoverboardSave>(HoverboardSave::SAVE_NAME);
    if (!save) save = std::make_shared<HoverboardSave>();  // kept for this run only
    const HoverboardSettings* s = settings.Get();
    if (s && s->rvObject) {
        // One pickup is made here and kept hidden; each offer reuses it through Init.
        if (engine::GameObject* pickup = engine::Instantiate(s->rvObject, GetTransform())) {
            hoverboardRV = pickup;
            if (HoverboardRVBehavior* rv = pickup->GetComponent<HoverboardRVBehavior>()) rv->LinkSpawner(this);
            pickup->SetActive(false);
        }
    } else {
        engine::Log::Error("[Hoverboard]: The settings have no pickup");
    }
    if (IHoverboardTutorial* tutorial = Tutorial(); tutorial && !tutorial->Exists())
        engine::Log::Error("[Hoverboard]: The hoverboard tutorial is not registered");
    // Update and TestSpawnRV hold back until this is set, so it comes after the save, the plate
    // and the pickup.
    started = true;

    // Infinite mode has no countdown and no offers, so Cycle is not started. FollowWeeklyPass
    // starts it if the pass turns out to be gone.
    if (save->isInifiniteModeEnabled) {
        if (save->isActive) PlayerBehavior::ActivateHoverboard();
        co_return;
    }
    if (save->isActive) {
        // A ride interrupted by quitting goes on with its seconds.
        PlayerBehavior::ActivateHoverboard();
        if (HoverboardCountdownBehavior* plate = countdown.Get()) {
            plate->Show();
            plate->UpdateCountdown(save->timeLeft);
        }
    }
    // Run is not needed here: ActivateHoverboard, which starts a loop too, returns while `save` is
    // null, and nothing above waits once it is set.
    running = StartRoutine(Cycle());
}

bool HoverboardSpawner::OffersEnabled() const { return LevelController::RVObjectsEnabled(); }

engine::Routine HoverboardSpawner::Cycle() {
    // The count falls in the destructor, so leaving by co_return lowers it as well.
    LoopCount loop(runningLoops);
    const HoverboardSettings* s = settings.Get();
    if (save && save->isActive) {
        // Each second is counted from the ride's start, so the ride lasts its seconds however
        // the frames fall.
        const double from = engine::Time::TimeAsDouble();
        // With 3 seconds left and a start at 100.0, the ticks fall due at 101, 102 and 103. A
        // frame arriving at 101.4 shows its tick late but does not push the next one back. A ride
        // with 0 seconds skips the loop and ends at once.
        for (int second = 1; save->timeLeft > 0; ++second) {
            const double due = from + second;
            auto reached = [due] { return engine::Time::TimeAsDouble() >= due - kTickSlack; };
            co_await engine::Wait::Until(reached);
            // The condition reads timeLeft again each round, so SetSecondsLeft(2) during a wait
            // leaves two more ticks.
            --save->timeLeft;
            if (HoverboardCountdownBehavior* plate = countdown.Get()) plate->UpdateCountdown(save->timeLeft);
        }
        save->isActive = false;
        SaveController::MarkAsSaveIsRequired();
        if (HoverboardCountdownBehavior* plate = countdown.Get()) plate->Hide();
        PlayerBehavior::DisableHoverboard();
    }
    if (!s) co_return;
    // The offers, round after round in this one loop.
    for (;;) {
        while (!(LevelController::CanShowRVs() && OffersEnabled()))
            co_await engine::Wait::Seconds(s->waitBeforeRVInterval);
        // The wait comes before the draw, so at least one interval passes before a pickup shows. A
        // spawnChance of 0.25 lets about one draw in four through, some four intervals on average;
        // 1 lets the first through.
        do {
            co_await engine::Wait::Seconds(s->waitBeforeAskAgainInterval);
        } while (random.Range(0.0f, 1.0f) > s->spawnChance);
        // Offers may have been switched off during the waits above; the loop then goes back to its
        // first check.
        if (!OffersEnabled()) continue;
        ShowPickup();
        // A pickup taken during this wait leads to ActivateHoverboard, whose Run ends this routine
        // here. HidePickup is thus reached for one not taken.
        co_await engine::Wait::Seconds(s->rewardActiveDuration);
        HidePickup();
    }
}

void HoverboardSpawner::ShowPickup() {
    engine::GameObject* pickup = hoverboardRV.Get();
    HoverboardRVBehavior* rv = pickup ? pickup->GetComponent<HoverboardRVBehavior>() : nullptr;
    if (!rv) return;
    // Init goes first because the tutorial takes over a pickup that is already shown. Once the
    // tutorial is finished, offers come without it.
    rv->Init(LevelController::GetClosestHoverboardPoint());
    if (IHoverboardTutorial* tutorial = Tutorial(); tutorial && tutorial->Exists() && !tutorial->IsFinished())
        tutorial->Start(*rv);
}

void HoverboardSpawner::HidePickup() {
    // A pickup whose panel is open refuses; the offers go on regardless.
    if (HoverboardRVBehavior* rv = Pickup(); rv && IsPickupShown()) rv->Hide();
}

HoverboardRVBehavior* HoverboardSpawner::Pickup() const {
    engine::GameObject* pickup = hoverboardRV.Get();
    return pickup ? pickup->GetComponent<HoverboardRVBehavior>() : nullptr;
}

bool HoverboardSpawner::IsPickupShown() const {
    engine::GameObject* pickup = hoverboardRV.Get();
    return pickup && pickup->ActiveSelf();
}

// Called every frame after start-up, it compares the pass with the saved mode and acts on a
// difference. With no pass service the saved mode stays as it is.
void HoverboardSpawner::FollowWeeklyPass() {
    IWeeklyPass* pass = Collaborator<IWeeklyPass>::Find();
    if (!pass || !save) return;
    const bool granted = pass->WeekPurchase();
    if (granted && !save->isInifiniteModeEnabled) {
        // No return follows, so the shop's switch below is applied in the same frame.
        EnableInfiniteMode();
    } else if (!granted && save->isInifiniteModeEnabled) {
        // The pass ran out: the board goes and the offers come back.
        save->isInifiniteModeEnabled = false;
        if (save->isActive) PlayerBehavior::DisableHoverboard();
        // This must be false before Cycle starts, or Cycle would take the ended endless board for
        // a ride to count down.
        save->isActive = false;
        save->timeLeft = 0;
        SaveController::MarkAsSaveIsRequired();
        Run(Cycle());
        return;
    }
    if (!save->isInifiniteModeEnabled) return;
    // The shop's switch puts the endless board on and off.
    if (pass->InfiniteHoverboard()) ActivateInfiniteHoverboard();
    else DisableInfiniteHoverboard();
}

void HoverboardSpawner::Update() {
    if (started) FollowWeeklyPass();
    if (!started || OffersEnabled()) return;
    HoverboardRVBehavior* rv = Pickup();
    // With offers off, a visible pickup goes now instead of after its full time. The IsHiding
    // check keeps Hide from being called again on each frame of the exit.
    if (rv && IsPickupShown() && !rv->IsHiding()) rv->Hide();
}

void HoverboardSpawner::ActivateHoverboard(bool) {
    if (!save) return;
    save->isActive = true;
    // Without settings the ride gets 0 seconds, and Cycle ends it straight away.
    save->timeLeft = settings.Get() ? settings.Get()->hoverboardDuration : 0;
    SaveController::MarkAsSaveIsRequired();
    if (HoverboardCountdownBehavior* plate = countdown.Get()) {
        plate->Show();
        plate->UpdateCountdown(save->timeLeft);
    }
    // A new ride replaces whatever ran: the countdown starts over, it never runs twice.
    Run(Cycle());
}

void HoverboardSpawner::EnableInfiniteMode() {
    HoverboardSpawner* s = instance;
    if (!s || !s->save) return;
    s->StopRunning();
    // On a timed ride the player already has the board, so only the plate has to go; otherwise the
    // board is put on here.
    if (s->save->isActive) {
        if (HoverboardCountdownBehavior* plate = s->countdown.Get()) plate->Hide();
    } else {
        PlayerBehavior::ActivateHoverboard();
    }
    s->save->isInifiniteModeEnabled = true;
    s->save->isActive = true;
    SaveController::MarkAsSaveIsRequired();
    // The loop that would have hidden this pickup was stopped above, so it is hidden here.
    if (HoverboardRVBehavior* rv = s->Pickup(); rv && s->IsPickupShown() && !rv->IsHiding()) rv->Hide();
}

void HoverboardSpawner::ActivateInfiniteHoverboard() {
    HoverboardSpawner* s = instance;
    if (!s || !s->save || !s->save->isInifiniteModeEnabled || s->save->isActive) return;
    s->save->isActive = true;
    SaveController::MarkAsSaveIsRequired();
    PlayerBehavior::ActivateHoverboard();
}

void HoverboardSpawner::DisableInfiniteHoverboard() {
    HoverboardSpawner* s = instance;
    if (!s || !s->save || !s->save->isInifiniteModeEnabled || !s->save->isActive) return;
    s->save->isActive = false;
    SaveController::MarkAsSaveIsRequired();
    PlayerBehavior::DisableHoverboard();
}

bool HoverboardSpawner::IsInifiteModeEnabled() {
    return instance && instance->save && instance->save->isInifiniteModeEnabled;
}

bool HoverboardSpawner::IsActive() { return instance && instance->save && instance->save->isActive; }

void HoverboardSpawner::DevSpawnRV() {
    if (instance) instance->TestSpawnRV();
}

void HoverboardSpawner::TestSpawnRV() {
    if (!started || IsOnHoverboard() || IsPickupShown()) return;
    HoverboardRVBehavior* rv = Pickup();
    if (!rv) return;
    // Stopping the loop also stops the timer that would take the pickup away; a new ride starts
    // the loop again.
    StopRunning();
    rv->Init(LevelController::GetClosestHoverboardPoint());
    if (IHoverboardTutorial* tutorial = Tutorial(); tutorial && tutorial->Exists()) {
        // Reset comes before Start so that a finished tutorial plays again.
        tutorial->Reset();
        tutorial->Start(*rv);
    }
}

void RegisterHoverboardAndRushComponents() {
    engine::ComponentRegistry::Register<HoverboardSpawner>("HoverboardSpawner");
    engine::ComponentRegistry::Register<HoverboardCountdownBehavior>("HoverboardCountdownBehavior");
    engine::ComponentRegistry::Register<HoverboardRVBehavior>("HoverboardRVBehavior");
    engine::ComponentRegistry::Register<WorkersRushBehavior>("WorkersRushBehavior");
}

}  // namespace Brightwell::HarborFalcon
