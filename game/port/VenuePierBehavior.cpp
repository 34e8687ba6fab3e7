/*
 * Answers for a dock and its venue together: the offer and price queries ask PierBehavior and the
 * venue's layer, then merge the two results. The layer is optional, and without it the dock's own
 * answer stands. The venue object is hidden as the opening starts and shown once the pier has
 * spawned.
 */
#include "game/port/VenuePierBehavior.h"

#include <algorithm>

#include "framework/core/Collaborator.h"
#include "game/port/IDockTutorials.h"
#include "game/port/UpgradePurchaseZoneBehavior.h"

namespace Brightwell::HarborFalcon {

void VenuePierBehavior::ActivateTutorial() {
    if (!IsActive() || !isTutorialEnabled) return;
    if (IDockTutorials* tutorials = Collaborator<IDockTutorials>::Get()) tutorials->StartTutorial(*this, tutorialId_);
}

void VenuePierBehavior::SimpleOpen() {
    // Hidden before the base call, so that an opening which finished within that call would not
    // have its venue hidden again afterwards.
    if (engine::GameObject* venue = venue_.Get()) venue->SetActive(false);
    PierBehavior::SimpleOpen();
}

void VenuePierBehavior::OnPierSpawnedAndActivated() {
    if (engine::GameObject* venue = venue_.Get()) venue->SetActive(true);
}

void VenuePierBehavior::EnableNavMeshComponents() {
    if (IsActive()) PierBehavior::EnableNavMeshComponents();
}

engine::Vector3 VenuePierBehavior::GetClosestHoverboardPoint() {
    const engine::Vector3 own = PierBehavior::GetClosestHoverboardPoint();
    GameplayLayerBehavior* place = VenueLayer();
    // A venue without points would answer the origin, which is no point at all.
    if (!place || place->hoverboardRVPoints.empty()) return own;
    const engine::Vector3 theirs = place->GetClosestHoverboardPoint();
    // The dock's own empty list would also answer the origin, which could win the comparison
    // below.
    if (hoverboardRVPoints.empty()) return theirs;
    // Squared distances keep the order without a root: 9 against 16 picks the dock, a tie picks
    // the venue.
    return SqrDistanceToPlayer(own) < SqrDistanceToPlayer(theirs) ? own : theirs;
}

UpgradePurchaseZoneBehavior* VenuePierBehavior::GetClosestUpgradePoint() {
    UpgradePurchaseZoneBehavior* own = PierBehavior::GetClosestUpgradePoint();
    GameplayLayerBehavior* place = VenueLayer();
    UpgradePurchaseZoneBehavior* theirs = place ? place->GetClosestUpgradePoint() : nullptr;
    // Null comes back only when neither side has a point.
    if (!own) return theirs;
    if (!theirs) return own;
    return SqrDistanceToPlayer(own->GetTransform()->Position()) <
                   SqrDistanceToPlayer(theirs->GetTransform()->Position())
               ? own
               : theirs;
}

std::int32_t VenuePierBehavior::GetTheMostExpenciveUpgradePrice() {
    const std::int32_t own = PierBehavior::GetTheMostExpenciveUpgradePrice();
    GameplayLayerBehavior* place = VenueLayer();
    return place ? std::max(own, place->GetTheMostExpenciveUpgradePrice()) : own;
}

GameplayLayerBehavior* VenuePierBehavior::GetWorkersGamplayLayer(std::int32_t workerType) {
    // Null for other workers when the venue has no layer.
    if (IsDockWorker(workerType)) return this;
    return VenueLayer();
}

}  // namespace Brightwell::HarborFalcon
