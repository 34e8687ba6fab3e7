/*
 * Drives one level's docks from a single saved counter, openedPier: the dock after it is the one
 * waiting to open. Init must run first, as it stores the level data and the save record that the
 * rest reads. An unlocked experience item arrives in OnObjectUnlocked, which places the shared
 * unlock zone and moves the counter; the player entering that zone then leads to OnPierUnlocked,
 * which opens the dock. The journey to the next world goes through the same zone, with a level
 * load as its callback.
 */
#include "game/port/HarborBehavior.h"

#include <exception>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Transform.h"
#include "game/port/BridgeBehavior.h"
#include "game/port/NextLevelZone.h"
#include "framework/core/Collaborator.h"
#include "framework/save/SaveController.h"
#include "framework/tween/Ease.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "game/characters/PlayerBehavior.h"
#include "game/port/IFishing.h"
#include "game/port/ITutorialProgress.h"
#include "game/port/LevelController.h"
#include "game/port/PierBehavior.h"
#include "game/port/UpgradePurchaseZoneBehavior.h"
#include "game/progression/ExperienceController.h"

namespace Brightwell::HarborFalcon {

namespace {
float SqrDistanceToPlayer(engine::Vector3 point) { return (point - PlayerBehavior::Position()).SqrMagnitude(); }
}  // namespace

void HarborBehavior::ResetState() {
    Collaborator<IFishing>::Register(nullptr);
    Collaborator<ITutorialProgress>::Register(nullptr);
    OnPierOpened.Clear();
}

namespace {
// Nothing reads the constant; it exists so that the registration runs during static
// initialisation.
const bool kStateRegistered =
    engine::ProcessState::Register("HarborBehavior", &HarborBehavior::ResetState, engine::ProcessState::Services);
}  // namespace

UpgradeType HarborBehavior::GetUpgradeByName(std::string_view kind, int level, int dock, int number) {
    return GetLocationUpgradeType(kind, level, dock, number);
}

LockedByXPItem HarborBehavior::GetLockedByXPValueByName(std::string_view kind, int level, int dock, int number) {
    return GetLockedByXPItem(kind, level, dock, number);
}

// --- Set-up ----------------------------------------------------------------------------------

void HarborBehavior::Init(int number, const LevelData& data, LevelSave& save) {
    levelNumber = number;
    // Copied before InitPiers, because the docks are handed entries of this member and not of the
    // caller's data.
    levelData = data;
    levelSave = &save;
    try {
        InitPiers();
    } catch (const std::exception& e) {
        // A dock in a place without an upgrade or a lock: the port cannot be set up.
        engine::Log::Error(e.what());
        // Leaves the fishing spot, the next dock's sign and the travel point untouched.
        return;
    }
    if (engine::GameObject* fishing = fishingController.Get())
        if (IFishing* spot = Collaborator<IFishing>::Get()) spot->Initialise(*fishing);
    UpdateLockedZone();
    if (nextWorldTravelPoint) ActivateNextWorldPoint(false);
}

void HarborBehavior::InitPiers() {
    const size_t entries = levelData.piersData.size();
    if (entries != piers.size())
        engine::Log::ErrorF("[Harbor]: {} has {} docks but its level data has {} dock entries", GetGameObject()->Name(),
                            piers.size(), entries);
    // Only indices present in both lists are set up: with three docks and two entries the third
    // gets neither number nor lock. Dock numbers start at 1 while indices start at 0, so on level
    // 1 the dock at index 2 looks up Dock_L1_D3_N1.
    for (size_t i = 0; i < entries && i < piers.size(); ++i) {
        PierBehavior* pier = piers[i].Get();
        if (!pier) continue;
        const int dock = static_cast<int>(i) + 1;
        pier->SetDockNumber(dock);
        pier->SetLockedByXPValues(GetLockedByXPValueByName("Dock", levelNumber, dock, 1));
    }
    // A second pass, so that every dock in range has its number and lock before the first Init
    // runs, and an unknown lock name throws while no dock is initialised yet. Whether a dock
    // starts open comes from its experience lock, not from the saved counter.
    for (size_t i = 0; i < entries && i < piers.size(); ++i) {
        PierBehavior* pier = piers[i].Get();
        if (!pier) continue;
        pier->Init(levelData.piersData[i], ExperienceController::IsItemUnlocked(pier->DockLockedByXpType()));
    }
}

// --- Queries ---------------------------------------------------------------------------------

std::int32_t HarborBehavior::PierId() const { return levelSave ? levelSave->openedPier : 0; }

PierBehavior* HarborBehavior::GetPier(int index) const {
    if (index < 0 || index >= static_cast<int>(piers.size())) return nullptr;
    return piers[static_cast<size_t>(index)].Get();
}

// With three docks, a counter of 0 gives index 1, and a counter of 2 gives index 3, which is past
// the end and so null. Without a save record the counter reads as 0.
PierBehavior* HarborBehavior::GetNextPierToUnlock() const { return GetPier(PierId() + 1); }

engine::Vector3 HarborBehavior::PlayerSpawnPosition() const {
    const PierBehavior* pier = GetPier(PierId());
    return pier ? pier->GetTransform()->Position() : engine::Vector3::Zero();
}

engine::Vector3 HarborBehavior::NextWorldTravelPointPosition() const {
    const LockedByXpIndicatorTravel* travel = nextWorldTravelPoint.Get();
    return travel ? travel->GetTransform()->Position() + TRAVEL_POINT_OFFSET : engine::Vector3::Zero();
}

engine::Vector3 HarborBehavior::GetClosestHoverboardPoint() const {
    engine::Vector3 closest = engine::Vector3::Zero();
    float best = std::numeric_limits<float>::infinity();
    for (const auto& ref : piers) {
        PierBehavior* pier = ref.Get();
        if (!pier) continue;
        const engine::Vector3 point = pier->GetClosestHoverboardPoint();
        const float d = SqrDistanceToPlayer(point);
        // Squared distances order the same way as real ones, so no root is needed. On a tie the
        // earlier dock stays: distances 5, 3 and 3 compare as 25, 9 and 9, and the second dock
        // wins.
        if (d < best) {
            best = d;
            closest = point;
        }
    }
    return closest;
}

UpgradePurchaseZoneBehavior* HarborBehavior::GetClosestUpgradePoint() const {
    UpgradePurchaseZoneBehavior* closest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const auto& ref : piers) {
        PierBehavior* pier = ref.Get();
        UpgradePurchaseZoneBehavior* zone = pier ? pier->GetClosestUpgradePoint() : nullptr;
        // Covers both an empty dock reference and a dock that has no zone to offer.
        if (!zone) continue;
        const float d = SqrDistanceToPlayer(zone->GetTransform()->Position());
        if (d < best) {
            best = d;
            closest = zone;
        }
    }
    return closest;
}

// --- Dock-wide calls -------------------------------------------------------------------------

void HarborBehavior::ActivatePiersTutorials() {
    for (const auto& ref : piers)
        if (PierBehavior* pier = ref.Get()) pier->ActivateTutorial();
}

void HarborBehavior::EnableNavMeshComponents() {
    for (const auto& ref : piers)
        if (PierBehavior* pier = ref.Get()) pier->EnableNavMeshComponents();
}

void HarborBehavior::ApplyWorkersSpeedBoost(float factor) {
    for (const auto& ref : piers)
        if (PierBehavior* pier = ref.Get()) pier->ApplySpeedBoost(factor);
}

void HarborBehavior::Clear() {
    for (const auto& ref : piers) {
        PierBehavior* pier = ref.Get();
        if (!pier) continue;
        pier->Clear();
        pier->GetGameObject()->SetActive(false);
    }
    // From here GetPier answers null for every index, and a second Clear does nothing. The saved
    // counter is not touched.
    piers.clear();
}

void HarborBehavior::SetUnderwaterActive(bool active) {
    if (engine::GameObject* g = fishingUnderwaterObject.Get()) g->SetActive(active);
}

// --- The dock sequence -----------------------------------------------------------------------

void HarborBehavior::OfferUnlockZone(engine::Vector3 position, const std::string& icon, SimpleCallback onEntered) {
    // One zone object serves both the next dock and the next world, so a later offer moves it and
    // gives it a new icon and callback.
    PierUnlockZone* zone = pierUnlockZone.Get();
    if (!zone) return;
    zone->GetTransform()->SetPosition(position);
    zone->CreateNavigationArrow();
    zone->Initialise(icon, std::move(onEntered));
}

void HarborBehavior::UpdateLockedZone() {
    PierBehavior* next = GetNextPierToUnlock();
    LockedByXpIndicatorSign* sign = next ? next->LockedByLevelIndicator() : nullptr;
    if (!sign) return;
    if (!ExperienceController::IsItemUnlocked(next->DockLockedByXpType())) {
        // The sign receives this harbor as its IXPLockable, which is how the unlock comes back to
        // OnObjectUnlocked.
        sign->Init(this, next->DockLockedByXpType());
        sign->GetGameObject()->SetActive(true);
    } else {
        sign->GetGameObject()->SetActive(false);
    }
}

void HarborBehavior::OnObjectUnlocked(LockedByXPItem item) {
    // The callbacks below run later, so they hold this handle instead of a bare pointer and check
    // it before touching the harbor.
    engine::Ref<HarborBehavior> self(this);
    PierBehavior* next = GetNextPierToUnlock();
    // Tests the next dock's own lock rather than the item passed in, so any unlock call can offer
    // a dock, but at most one per call.
    if (next && levelSave && ExperienceController::IsItemUnlocked(next->DockLockedByXpType())) {
        // Fixed before the counter moves. With openedPier at 0 the callback keeps index 1; working
        // it out on entry, when the counter is already 1, would give 2 and open the wrong dock.
        const int index = PierId() + 1;
        const engine::Transform* point = next->PierUnlockInteractiveZonePoint();
        OfferUnlockZone(point ? point->Position() : next->GetTransform()->Position(), pierUnlockZoneSprite,
                        [self, index] {
                            if (HarborBehavior* harbor = self.Get()) harbor->OnPierUnlocked(index);
                        });
        // Counted at once: a restart before the player reaches the zone opens the dock.
        levelSave->openedPier += 1;
        SaveController::MarkAsSaveIsRequired();
        // Must follow the increment: it now looks at the dock after the one just offered, index 2
        // in the same example.
        UpdateLockedZone();
    }

    LockedByXpIndicatorTravel* travel = nextWorldTravelPoint.Get();
    // The None test matters because worldUnlockXpItem is None by default, and an unset field would
    // otherwise match an item of None.
    if (item != LockedByXPItem::None && item == worldUnlockXpItem && travel) {
        travel->PlayUnlockAnimation([self] {
            // The harbor, zone and sign are all fetched again, since any of them may have gone
            // while the animation played.
            HarborBehavior* harbor = self.Get();
            PierUnlockZone* zone = harbor ? harbor->pierUnlockZone.Get() : nullptr;
            LockedByXpIndicatorTravel* sign = harbor ? harbor->nextWorldTravelPoint.Get() : nullptr;
            if (!zone || !sign) return;
            engine::Transform* t = zone->GetTransform();
            t->SetPosition(sign->InteractionPointPosition());
            // Starting from zero lets the tween grow the zone in from nothing.
            t->SetLocalScale(engine::Vector3::Zero());
            TweenExtensions::DOPushScale(t, 1.2f, 1.0f, 0.3f, 0.08f, Ease::Type::SineIn, Ease::Type::SineOut);
            zone->CreateNavigationArrow();
            zone->Initialise(harbor->worldUnlockZoneSprite, &HarborBehavior::LoadSecondWorld);
            harbor->ShowTravelDressing(true, false);
        });
    }
}

// The counter is not changed here, as it already moved when the dock was offered. The event
// follows SimpleOpen, so listeners are told after the dock has been asked to open.
void HarborBehavior::OnPierUnlocked(int index) {
    PierBehavior* pier = GetPier(index);
    if (!pier) return;
    pier->SimpleOpen();
    OnPierOpened.Raise(levelData.levelID, index);
    UpdateLockedZone();
}

void HarborBehavior::ActivateNextWorldPoint(bool animate) {
    LockedByXpIndicatorTravel* travel = nextWorldTravelPoint.Get();
    if (!travel) return;
    ITutorialProgress* tutorials = Collaborator<ITutorialProgress>::Get();
    const bool tutorialDone = tutorials && tutorials->IsTutorialFinished(tutorialRequiredToShowTravelPoint);
    // Either condition is enough to show the point. With a required level of 5, level 4 hides it
    // unless the tutorial is finished, and level 5 shows it regardless. When nobody answers
    // ITutorialProgress, the tutorial counts as unfinished and the level alone decides.
    if (!tutorialDone && ExperienceController::CurrentLevel() < levelRequiredToShowTravelPoint) {
        travel->GetGameObject()->SetActive(false);
        return;
    }
    travel->GetGameObject()->SetActive(true);
    // Comes after SetActive, so the navmesh update runs with the travel point active.
    LevelController::UpdateNavmesh();
    // An already open lock skips the unlock animation: the dressing appears at once and the zone
    // is offered directly. The animate flag only matters on the locked path below.
    if (ExperienceController::IsItemUnlocked(worldUnlockXpItem)) {
        ShowTravelDressing(true, true);
        travel->InitAsUnlocked();
        OfferUnlockZone(travel->InteractionPointPosition(), worldUnlockZoneSprite, &HarborBehavior::LoadSecondWorld);
        return;
    }
    ShowTravelDressing(false, true);
    travel->Init(this, worldUnlockXpItem);
    if (animate) travel->PlayAppearAnimation();
}

void HarborBehavior::ShowTravelDressing(bool shown, bool immediately) {
    // The ferry's gangway is folded and the next-level ring is away until the travel point opens.
    LockedByXpIndicatorTravel* travel = nextWorldTravelPoint.Get();
    engine::GameObject* point = travel ? travel->GetGameObject() : nullptr;
    if (!point) return;
    // The gangway and the ring are looked up separately, so a travel point may have either, both
    // or neither.
    if (BridgeBehavior* gangway = point->GetComponentInChildren<BridgeBehavior>(true)) {
        if (shown) gangway->Show(immediately);
        else gangway->Hide(immediately);
    }
    if (NextLevelZone* zone = point->GetComponentInChildren<NextLevelZone>(true)) {
        if (shown) zone->Show(immediately);
        else zone->Hide(immediately);
    }
}

// Being static, it can serve as the zone's callback without a handle to the harbor.
void HarborBehavior::LoadSecondWorld() { LevelController::LoadSecondWorld(); }

void HarborBehavior::TrawelToNextWorld() { LoadSecondWorld(); }

void HarborBehavior::UnlockDockDev(int index) {
    if (index > 2 || !levelSave) return;
    // Only ever raises the counter: with openedPier at 2, an index of 1 leaves it at 2. No dock is
    // opened and no sign refreshed by this call.
    if (levelSave->openedPier < index) levelSave->openedPier = index;
}

}  // namespace Brightwell::HarborFalcon
