#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/camera/TutorialCamera.h"
#include "game/tutorials/NavigationArrowController.h"
#include "game/tutorials/TutorialArrowCase.h"
#include "game/tutorials/TutorialBehavior.h"

namespace Brightwell::HarborFalcon {

class PierBehavior;
class UpgradePurchaseZoneBehavior;

// One subscription that its handler ends itself: stopping twice, or after the object that
// raises the event is gone, does nothing.
class Listening {
public:
    Listening() = default;
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;
    ~Listening() { Stop(); }

    // `delegate` belongs to `owner` (a scene object) or, with no owner, lives for the run.
    template <class D, class F>
    void Start(engine::Object* owner, D& delegate, F&& handler) {
        Stop();
        const auto handle = delegate.Add(std::forward<F>(handler));
        engine::Ref<engine::Object> life(owner);
        const bool owned = owner != nullptr;
        stop_ = [&delegate, handle, life, owned] {
            if (!owned || life.Get()) delegate.Remove(handle);
        };
    }
    // `delegate` belongs to an object shared by its owner (an upgrade asset).
    template <class D, class F>
    void Start(std::weak_ptr<const void> life, D& delegate, F&& handler) {
        Stop();
        const auto handle = delegate.Add(std::forward<F>(handler));
        stop_ = [&delegate, handle, life] {
            if (life.lock()) delegate.Remove(handle);
        };
    }
    void Stop() {
        if (auto stop = std::exchange(stop_, nullptr)) stop();
    }
    bool IsListening() const { return static_cast<bool>(stop_); }

private:
    std::function<void()> stop_;
};

// What the three dock tutorials share: the arrow over the next target, the guide line from
// the player, offering and withdrawing purchase zones, and camera focuses whose callbacks do
// nothing once the tutorial is gone.
class DockTutorial : public TutorialBehavior, public IPierTutorial {
public:
    static constexpr float ARROW_HEIGHT = 10.0f;

    // Whether the purchase zones of the progression steps authored as the tutorial's are its to
    // offer now (the progression leaves them alone meanwhile).
    virtual bool HoldsProgressionZones() const { return false; }

    // The floating arrow shown now (null when none) and the guide line.
    TutorialArrowCase* ActiveArrow() const { return activeArrowCase.get(); }
    LineNavigationArrowCase* LineArrow() const { return lineArrowCase.get(); }

protected:
    // A game saved before the lessons existed: the first step under way with its own purchase
    // (the zone bought at the step's end) already made. Such a player is not taught again.
    static bool IsPastFirstStep(int step, const UpgradePurchaseZoneBehavior* firstStepZone);

    // A floating arrow `height` above the point, shown at once (the one before is hidden).
    void ArrowAbove(engine::Vector3 point, float height = ARROW_HEIGHT);
    // Hides the floating arrow and forgets it.
    void HideArrow();
    // A new guide line from the player to the point (the one before is switched off).
    void LineArrowTo(engine::Vector3 point);
    void DisableLineArrow();
    // An arrow over the point and a guide line to it.
    void Mark(engine::Vector3 point, float height = ARROW_HEIGHT);

    static void Offer(UpgradePurchaseZoneBehavior* zone);
    // The camera on the dock's workers zone, which is offered when it has arrived; `onHired` runs
    // when the zone is bought (through `bought`).
    void FocusAndOfferWorkers(const engine::Ref<PierBehavior>& pier, float focusTime, Listening& bought,
                              std::function<void()> onHired);

    // The camera on the dock's boat zone, which is offered with its own guide line when the camera
    // has arrived, while the lesson is still at `step`; `onInstalled` when its part is fitted.
    void FocusAndOfferBoat(const engine::Ref<PierBehavior>& pier, float focusTime, int step, Listening& installed,
                           std::function<void()> onInstalled);

    static engine::Vector3 PositionOf(const engine::Component* c);
    // The dock's ship, or its mooring place without one.
    static engine::Vector3 ShipPosition(const PierBehavior* pier);
    static void Withdraw(UpgradePurchaseZoneBehavior* zone);

    // The tutorial camera on the point; each callback runs only while this tutorial lives.
    void Focus(engine::Vector3 point, float freezeTime, std::function<void()> onStart, std::function<void()> onFocused,
               std::function<void()> onFinished = nullptr);

    // A callback that runs only while this tutorial lives.
    std::function<void()> Guarded(std::function<void()> f);

    static engine::Transform* PlayerTransform();

    std::shared_ptr<TutorialArrowCase> activeArrowCase;
    std::shared_ptr<LineNavigationArrowCase> lineArrowCase;
};

}  // namespace Brightwell::HarborFalcon
