/*
 * Gives the dock lessons their shared tools: markers towards a target, zone offers and camera
 * moves. A lesson points the camera with Focus and carries on in the callbacks. The tutorial or
 * the dock may be gone by then, so Focus wraps its callbacks in Guarded, and the zones are looked
 * up again through the dock's Ref. One floating arrow and one guide line are held at a time.
 */
#include "game/tutorials/DockTutorial.h"

#include "engine/core/GameObject.h"
#include "game/characters/PlayerBehavior.h"
#include "game/port/MultiUpgradePurchaseZoneBehavior.h"
#include "game/port/PierBehavior.h"
#include "game/port/UpgradePurchaseZoneBehavior.h"
#include "game/tutorials/TutorialController.h"

namespace Brightwell::HarborFalcon {

void DockTutorial::ArrowAbove(engine::Vector3 point, float height) {
    // The old arrow goes first: overwriting the pointer would lose the handle needed to hide it.
    // LineArrowTo keeps the same order for the guide line.
    HideArrow();
    activeArrowCase = TutorialController::CreateTutorialArrow(point + engine::Vector3::Up() * height);
    if (activeArrowCase) activeArrowCase->Show();
}

void DockTutorial::HideArrow() {
    if (activeArrowCase) activeArrowCase->Hide();
    activeArrowCase = nullptr;
}

void DockTutorial::LineArrowTo(engine::Vector3 point) {
    DisableLineArrow();
    lineArrowCase = NavigationArrowController::RegisterLineArrow(PlayerTransform(), point);
}

void DockTutorial::DisableLineArrow() {
    if (lineArrowCase) lineArrowCase->DisableArrow();
    lineArrowCase = nullptr;
}

void DockTutorial::Mark(engine::Vector3 point, float height) {
    ArrowAbove(point, height);
    LineArrowTo(point);
}

// At step 0 a zone whose NextLevel is 2 gives true; NextLevel 1, a later step or no zone gives
// false.
bool DockTutorial::IsPastFirstStep(int step, const UpgradePurchaseZoneBehavior* firstStepZone) {
    return step == 0 && firstStepZone && firstStepZone->NextLevel() > 1;
}

void DockTutorial::Offer(UpgradePurchaseZoneBehavior* zone) {
    if (!zone) return;
    zone->ActivateFromProgress();
    zone->PlayHightlightParticle();
}

void DockTutorial::FocusAndOfferWorkers(const engine::Ref<PierBehavior>& pier, float focusTime, Listening& bought,
                                        std::function<void()> onHired) {
    PierBehavior* dock = pier.Get();
    UpgradePurchaseZoneBehavior* workers = dock ? dock->WorkersUpgradePoint() : nullptr;
    if (!workers) return;
    Focus(PositionOf(workers), focusTime, nullptr, [pier] {
        if (PierBehavior* d = pier.Get()) Offer(d->WorkersUpgradePoint());
    });
    // Listening starts now, not when the camera arrives, so a purchase made during the move is
    // heard too. Start first ends whatever `bought` was listening to.
    bought.Start(workers, workers->OnBought, std::move(onHired));
}

void DockTutorial::FocusAndOfferBoat(const engine::Ref<PierBehavior>& pier, float focusTime, int step,
                                     Listening& installed, std::function<void()> onInstalled) {
    PierBehavior* dock = pier.Get();
    MultiUpgradePurchaseZoneBehavior* boat = dock ? dock->ShipUpgradePoint() : nullptr;
    if (!boat) return;
    // Using `this` inside relies on the guard Focus adds. The lesson may move on while the camera
    // travels: started at step 2 with Progress() now 3, the zone is neither offered nor given a
    // guide line.
    Focus(PositionOf(boat), focusTime, nullptr, [this, pier, step] {
        PierBehavior* d = pier.Get();
        UpgradePurchaseZoneBehavior* zone = d ? d->ShipUpgradePoint() : nullptr;
        if (!zone || Progress() != step) return;
        Offer(zone);
        zone->CreateNavigationArrow();
    });
    installed.Start(boat, boat->OnShipPartInstalled, std::move(onInstalled));
}

engine::Vector3 DockTutorial::PositionOf(const engine::Component* c) {
    return c ? c->GetTransform()->Position() : engine::Vector3::Zero();
}

// Falls back in stages: the ship, then the mooring place, then the origin when there is no pier.
engine::Vector3 DockTutorial::ShipPosition(const PierBehavior* pier) {
    const engine::GameObject* ship = pier ? pier->Ship() : nullptr;
    return ship ? ship->GetTransform()->Position() : pier ? pier->ShipDockPosition() : engine::Vector3::Zero();
}

void DockTutorial::Withdraw(UpgradePurchaseZoneBehavior* zone) {
    if (zone) zone->DisableZone();
}

std::function<void()> DockTutorial::Guarded(std::function<void()> f) {
    // An empty callback stays empty; wrapped, it would look callable and throw
    // std::bad_function_call when run.
    if (!f) return nullptr;
    engine::Ref<DockTutorial> self(this);
    return [self, f = std::move(f)] {
        if (self.Get()) f();
    };
}

void DockTutorial::Focus(engine::Vector3 point, float freezeTime, std::function<void()> onStart,
                         std::function<void()> onFocused, std::function<void()> onFinished) {
    // The bare nullptr fills a callback slot of TutorialCamera::Focus that this wrapper does not
    // offer to the lessons.
    TutorialCamera::Focus(point, freezeTime, Guarded(std::move(onStart)), Guarded(std::move(onFocused)), nullptr,
                          Guarded(std::move(onFinished)));
}

engine::Transform* DockTutorial::PlayerTransform() {
    PlayerBehavior* player = PlayerBehavior::Instance();
    return player ? player->GetTransform() : nullptr;
}

}  // namespace Brightwell::HarborFalcon
