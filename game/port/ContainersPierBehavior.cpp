/*
 * Runs a dock that holds up to two containers, each spawned from the current stage of its own
 * upgrade. Init binds the upgrades, purchase zones and lock item, and has to precede spawning,
 * which reads the stage through those upgrades. A dock that starts available gets its containers
 * at once, while one that is opened waits for a delay and then has the crane bring them in. The
 * second container also depends on an experience lock and may join later through OnObjectUnlocked.
 * Buying a stage replaces the container in its slot and carries the fish count over. Clear takes
 * the containers and a pending arrival away again.
 */
#include "game/port/ContainersPierBehavior.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "framework/audio/AudioController.h"
#include "framework/core/Collaborator.h"
#include "framework/tween/Tween.h"
#include "game/port/ContainerBehavior.h"
#include "game/port/ContainerUpgrade.h"
#include "game/port/HarborBehavior.h"
#include "game/port/IDockTutorials.h"
#include "game/port/IPortFloatingTexts.h"
#include "game/port/UpgradePurchaseZoneBehavior.h"
#include "game/progression/ExperienceController.h"
#include "game/progression/UpgradesController.h"

namespace Brightwell::HarborFalcon {

namespace {
// A missing upgrade gives null without a message; one of another kind is logged and gives null
// too, so callers need to test for null alone.
ContainerUpgrade* AsContainerUpgrade(BaseUpgrade* upgrade, UpgradeType type) {
    if (!upgrade) return nullptr;
    auto* container = dynamic_cast<ContainerUpgrade*>(upgrade);
    if (!container)
        engine::Log::ErrorF("[Containers Pier]: Upgrade {} is no container upgrade; the dock has no container there",
                            engine::EnumToString(type));
    return container;
}
}  // namespace

// Both things reset here are shared by all docks of the process, not held by one dock.
void ContainersPierBehavior::ResetContainerState() {
    Collaborator<IPortFloatingTexts>::Register(nullptr);
    OnAnyContainerUpgraded.Clear();
}

namespace {
// The constant exists for its initialiser, which hands the reset function to ProcessState while
// the program's statics are being set up.
const bool kStateRegistered =
    engine::ProcessState::Register("ContainersPierBehavior", &ContainersPierBehavior::ResetContainerState,
                                   engine::ProcessState::Services);
}  // namespace

void ContainersPierBehavior::UnsubscribeContainerUpgrades() {
    // The upgrade may be gone before the dock, so its handler is removed just when the life
    // pointer still locks. A handle of 0 means that nothing was subscribed, which lets this run
    // repeatedly.
    if (auto u = firstUpgradeLife.lock(); u && firstUpgradedHandle) u->OnUpgraded.Remove(firstUpgradedHandle);
    if (auto u = secondUpgradeLife.lock(); u && secondUpgradedHandle) u->OnUpgraded.Remove(secondUpgradedHandle);
    firstUpgradedHandle = secondUpgradedHandle = 0;
    firstUpgradeLife.reset();
    secondUpgradeLife.reset();
}

void ContainersPierBehavior::StopListeningToLevels() {
    if (levelHandle) ExperienceController::OnLevelIncreased.Remove(levelHandle);
    levelHandle = 0;
}

void ContainersPierBehavior::OnDestroy() {
    UnsubscribeContainerUpgrades();
    // Subscriptions and the delayed arrival end before the base tears down, so neither calls into
    // a dock that is half gone.
    StopListeningToLevels();
    if (arrivalCase && arrivalCase->isActive) arrivalCase->Kill();
    arrivalCase = nullptr;
    PierBehavior::OnDestroy();
}

// --- Set-up ----------------------------------------------------------------------------------

void ContainersPierBehavior::Init(const PierData& data, bool opened) {
    const std::int32_t level = LevelNumber();
    firstContainerUpgradeType = HarborBehavior::GetUpgradeByName(UPGRADE_KIND, level, DockNumber(), 1);
    secondContainerUpgradeType = HarborBehavior::GetUpgradeByName(UPGRADE_KIND, level, DockNumber(), 2);
    // Init can run again; the old handlers have to leave the old upgrades before the pointers
    // change, or one purchase would be handled twice.
    UnsubscribeContainerUpgrades();
    firstContainerUpgrade =
        AsContainerUpgrade(UpgradesController::GetUpgradeByType(firstContainerUpgradeType), firstContainerUpgradeType);
    secondContainerUpgrade = AsContainerUpgrade(UpgradesController::GetUpgradeByType(secondContainerUpgradeType),
                                                secondContainerUpgradeType);
    firstUpgradeLife = UpgradesController::LifeOf(firstContainerUpgrade);
    secondUpgradeLife = UpgradesController::LifeOf(secondContainerUpgrade);
    // The handlers hold this reference instead of a bare pointer and do nothing once the dock no
    // longer exists.
    engine::Ref<ContainersPierBehavior> self(this);
    if (firstContainerUpgrade)
        firstUpgradedHandle = firstContainerUpgrade->OnUpgraded.Add([self] {
            if (ContainersPierBehavior* dock = self.Get()) dock->OnContainerUpgraded(true);
        });
    if (secondContainerUpgrade)
        secondUpgradedHandle = secondContainerUpgrade->OnUpgraded.Add([self] {
            if (ContainersPierBehavior* dock = self.Get()) dock->OnContainerUpgraded(false);
        });

    if (UpgradePurchaseZoneBehavior* zone = firstContainerUpgradePoint.Get())
        zone->Initialise(firstContainerUpgradeType);
    if (UpgradePurchaseZoneBehavior* zone = seconContainerUpgradePoint.Get())
        zone->Initialise(secondContainerUpgradeType);

    // Read before any container comes in, as SpawnSecondContainer and OnObjectUnlocked both
    // compare against it.
    secondContainerLockedByXPItem = HarborBehavior::GetLockedByXPValueByName(LOCK_KIND, level, DockNumber(), 2);

    StopListeningToLevels();
    if (isPreviewChefActive) {
        // The first update decides whether the chef is still shown; levels are listened to just in
        // that case.
        UpdateChefPreview();
        if (IsChefShown())
            levelHandle = ExperienceController::OnLevelIncreased.Add([self] {
                if (ContainersPierBehavior* dock = self.Get()) dock->UpdateChefPreview();
            });
    }

    // The base comes after the bindings, so any override it calls finds the upgrades and the lock
    // item in place.
    PierBehavior::Init(data, opened);
}

bool ContainersPierBehavior::IsChefShown() const {
    const engine::GameObject* chef = chefPreviewObject.Get();
    return chef && chef->ActiveSelf();
}

// Serves as the first set-up and as the level handler. While the chef's lock is closed it shows
// the chef with the level needed; once the lock opens it hides the chef and ends its own
// subscription.
void ContainersPierBehavior::UpdateChefPreview() {
    engine::GameObject* chef = chefPreviewObject.Get();
    const bool shown = !ExperienceController::IsItemUnlocked(CHEF_DOCK_LOCK);
    if (chef) chef->SetActive(shown);
    if (!shown) {
        StopListeningToLevels();
        return;
    }
    if (engine::Animator* animator = chefAnimator.Get()) animator->SetTrigger(CHEF_TRIGGER);
    if (engine::Text* text = chefLockText.Get())
        text->SetText(std::to_string(ExperienceController::GetRequredLevel(CHEF_DOCK_LOCK)));
}

void ContainersPierBehavior::InitMoneyData() {
    PierBehavior::InitMoneyData();
    MoneyStackBehaviour* stack = secondMoneyStack.Get();
    if (!stack) return;
    stack->Init(moneyStackData);
    // The closing 2 marks the second stack, as the name, level and dock number are the same for
    // the whole dock.
    stack->Init(MoneyStackBehaviour::GetMoneyStackHash(GetGameObject()->Name(), LevelNumber(), DockNumber(), 2));
}

void ContainersPierBehavior::SetZoneActive(EntityStorageExtractorBehavior* zone, bool active) {
    if (zone) zone->GetGameObject()->SetActive(active);
}

// The containers of an available dock simply stand in place: no delay and no Arrive call, unlike
// the path through SimpleOpen.
void ContainersPierBehavior::SimpleInit(bool available) {
    PierBehavior::SimpleInit(available);
    if (!available) return;
    SpawnFirstContainer();
    SpawnSecondContainer();
}

void ContainersPierBehavior::InitClosed(bool tutorial) {
    PierBehavior::InitClosed(tutorial);
    SetZoneActive(firstContainerExtractorBehavior.Get(), false);
    SetZoneActive(secondContainerExtractorBehavior.Get(), false);
    // The second container's lock is armed when the containers come in.
    if (LockedByXPIndicatorCanvas* sign = secondContainerLockedByXPIndicator.Get())
        sign->GetGameObject()->SetActive(false);
}

// --- Containers ------------------------------------------------------------------------------

ContainersPierBehavior::Slot ContainersPierBehavior::FirstSlot() {
    // The slot's container is a reference to the dock's own field, so assigning through even a
    // const Slot changes firstContainer. The zone, stack and park spot are looked up when the slot
    // is made, so a slot is built for immediate use and not stored.
    return {firstContainer,   firstContainerUpgrade,           firstContainerExtractorBehavior.Get(),
            moneyStack.Get(), firstContainerParkPositon.Get(), FIRST_UPGRADE_TEXT_OFFSET};
}

ContainersPierBehavior::Slot ContainersPierBehavior::SecondSlot() {
    return {secondContainer,        secondContainerUpgrade,          secondContainerExtractorBehavior.Get(),
            secondMoneyStack.Get(), seconContainerParkPositon.Get(), SECOND_UPGRADE_TEXT_OFFSET};
}

// Creates the container of the slot's current stage and ties it to the dock, zone, park spot and
// money stack. It returns null, with the slot unchanged, when the upgrade, template, instance or
// component is missing. The slot should be empty beforehand: a container it still names is
// overwritten, not destroyed.
ContainerBehavior* ContainersPierBehavior::SpawnContainer(const Slot& slot) {
    const ContainerStage* stage = slot.upgrade ? slot.upgrade->GetCurrentStage() : nullptr;
    if (!stage || !stage->Prefab()) {
        // The address of the referenced field tells which of the two slots this is.
        engine::Log::ErrorF("[Containers Pier]: {} has no container template for its {} container",
                            GetGameObject()->Name(), &slot.container == &firstContainer ? "first" : "second");
        return nullptr;
    }
    engine::GameObject* spawned = engine::Instantiate(stage->Prefab(), GetTransform());
    if (!spawned) return nullptr;
    auto* container = spawned->GetComponentInChildren<ContainerBehavior>(true);
    if (!container) {
        engine::Log::ErrorF("[Containers Pier]: The template {} has no ContainerBehavior", stage->Prefab().Path());
        // The instance is already in the world here, so it is removed rather than left on the dock
        // as an object that nothing refers to.
        if (engine::World* world = spawned->GetWorld()) world->Destroy(spawned);
        return nullptr;
    }
    slot.container = container;
    container->SetExtractor(slot.zone);
    container->Initialize(this, slot.upgrade);
    if (engine::Transform* park = slot.park)
        container->GetTransform()->SetPositionAndRotation(park->Position(), park->Rotation());
    container->SetMoneyStack(slot.stack);
    return container;
}

void ContainersPierBehavior::SpawnFirstContainer() { SpawnContainer(FirstSlot()); }

// Either spawns the container and hides the lock sign, or shows the sign and leaves the slot empty
// for OnObjectUnlocked to fill.
void ContainersPierBehavior::SpawnSecondContainer() {
    LockedByXPIndicatorCanvas* sign = secondContainerLockedByXPIndicator.Get();
    if (ExperienceController::IsItemUnlocked(secondContainerLockedByXPItem)) {
        isSecondContainerAvailable = true;
        if (sign) sign->GetGameObject()->SetActive(false);
        SpawnContainer(SecondSlot());
        return;
    }
    isSecondContainerAvailable = false;
    if (sign) {
        sign->GetGameObject()->SetActive(true);
        sign->Init(this, secondContainerLockedByXPItem);
    }
    // With no container behind it, the drop-off zone has to stay closed.
    SetZoneActive(secondContainerExtractorBehavior.Get(), false);
}

void ContainersPierBehavior::DestroyContainer(engine::Ref<ContainerBehavior>& container) {
    ContainerBehavior* c = container.Get();
    // Emptied first, so the dock no longer names the container while it is being taken down. The
    // parameter is a reference, so this clears the caller's own field.
    container = nullptr;
    if (!c) return;
    c->Clear();
    c->Unsubscribe();
    engine::GameObject* g = c->GetGameObject();
    if (engine::World* world = g->GetWorld()) world->Destroy(g);
}

void ContainersPierBehavior::SimpleOpen() {
    PierBehavior::SimpleOpen();
    // Opening again restarts the wait; otherwise two arrivals would each spawn a set of
    // containers.
    if (arrivalCase && arrivalCase->isActive) arrivalCase->Kill();
    engine::Ref<ContainersPierBehavior> self(this);
    arrivalCase = Tween::DelayedCall(CONTAINERS_ARRIVAL_DELAY, [self] {
        if (ContainersPierBehavior* dock = self.Get()) dock->OnContainersArrival();
    });
}

void ContainersPierBehavior::OnContainersArrival() {
    // Cleared before the rest because ActivateTutorial, called at the end, turns back while an
    // active arrival is held here.
    arrivalCase = nullptr;
    SpawnFirstContainer();
    SpawnSecondContainer();
    if (ContainerBehavior* c = firstContainer.Get()) c->Arrive();
    if (ContainerBehavior* c = secondContainer.Get(); c && isSecondContainerAvailable) c->Arrive();
    SetZoneActive(firstContainerExtractorBehavior.Get(), true);
    if (isSecondContainerAvailable) SetZoneActive(secondContainerExtractorBehavior.Get(), true);
    ActivateTutorial();
}

void ContainersPierBehavior::OnObjectUnlocked(LockedByXPItem item) {
    // Ignores other items, and also a repeated unlock once the second container exists.
    if (item != secondContainerLockedByXPItem || secondContainer) return;
    ContainerBehavior* container = SpawnContainer(SecondSlot());
    if (container) container->Disable();
    isSecondContainerAvailable = true;
    if (LockedByXPIndicatorCanvas* sign = secondContainerLockedByXPIndicator.Get())
        sign->GetGameObject()->SetActive(false);
    SetZoneActive(secondContainerExtractorBehavior.Get(), true);
    // Comes last, when the flag, the sign and the zone already match an unlocked container.
    if (container) container->Arrive();
}

// Swaps the container for one of the new stage. With 7 fish in the old one, Count gives 7, Clear
// empties it, and FillStorage later puts 7 items of the dock's present fish into the new one.
void ContainersPierBehavior::OnContainerUpgraded(bool first) {
    const Slot slot = first ? FirstSlot() : SecondSlot();
    ContainerBehavior* old = slot.container.Get();
    if (!old || !slot.upgrade) return;  // not on the dock yet: it comes as the new stage
    const std::int32_t fish = old->Count();
    old->Clear();
    // Keeps hold of the old container while the slot is emptied and refilled; DestroyContainer
    // then clears this local reference and not the slot, which already names the new one.
    engine::Ref<ContainerBehavior> previous = slot.container;
    slot.container = nullptr;
    ContainerBehavior* fresh = SpawnContainer(slot);
    DestroyContainer(previous);
    if (fresh) fresh->Spawn();

    const engine::Vector3 at =
        (slot.zone ? slot.zone->GetTransform()->Position() : GetTransform()->Position()) + slot.textOffset;
    if (IPortFloatingTexts* texts = Collaborator<IPortFloatingTexts>::Get())
        texts->SpawnContainerUpgradeText(*slot.upgrade, at);
    AudioController::PlaySound(AudioController::Sounds().buildingUpgrade);

    if (fresh && fish > 0 && BaseResource()) fresh->FillStorage(BaseResource()->Type(), fish);
    // Raised last, so listeners find the new container in its slot with its fish restored.
    OnAnyContainerUpgraded.Raise(*slot.upgrade);
}

// --- Workers and the player ------------------------------------------------------------------

EntityStorageExtractorBehavior* ContainersPierBehavior::GetBestTargetExtractor(WorkerBehavior*) {
    EntityStorageExtractorBehavior* first = firstContainerExtractorBehavior.Get();
    EntityStorageExtractorBehavior* second = secondContainerExtractorBehavior.Get();
    if (!isSecondContainerAvailable || !second) return first;
    if (!first) return second;
    // The random draw picks the zone that is tried first, which spreads workers over both. If one
    // zone is full, either branch gives the other one. If both are full a zone is still returned,
    // so whether there is room is a question for HasAvailableExtractor.
    if (engine::Random::Range(0, 2) == 1) return first->IsFull() ? second : first;
    return second->IsFull() ? first : second;
}

bool ContainersPierBehavior::HasAvailableExtractor(WorkerBehavior*) {
    EntityStorageExtractorBehavior* first = firstContainerExtractorBehavior.Get();
    EntityStorageExtractorBehavior* second = secondContainerExtractorBehavior.Get();
    // The second zone counts just while its container is unlocked; the first needs no such test.
    if (isSecondContainerAvailable && second && second->IsAvailableAndNotFull()) return true;
    return first && first->IsAvailableAndNotFull();
}

UpgradePurchaseZoneBehavior* ContainersPierBehavior::GetClosestUpgradePoint() {
    UpgradePurchaseZoneBehavior* closest = PierBehavior::GetClosestUpgradePoint();
    UpgradePurchaseZoneBehavior* container = firstContainerUpgradePoint.Get();
    if (!container) return closest;
    if (!closest) return container;
    const float containerDistance = SqrDistanceToPlayer(container->GetTransform()->Position());
    // Squared distances order the same way as real ones, so no root is needed: 3 and 4 compare as
    // 9 and 16. On a tie the base's zone wins.
    return containerDistance < SqrDistanceToPlayer(closest->GetTransform()->Position()) ? container : closest;
}

std::int32_t ContainersPierBehavior::GetTheMostExpenciveUpgradePrice() {
    const std::int32_t price = PierBehavior::GetTheMostExpenciveUpgradePrice();
    const BaseUpgradeStage* next = firstContainerUpgrade ? firstContainerUpgrade->NextStage() : nullptr;
    // At the last stage there is no next price, and a premium stage is left out, so the base's
    // price stands. Otherwise the larger wins: 300 from the base and 450 here give 450.
    if (!next || next->IsPremium()) return price;
    return std::max(price, next->Price());
}

// --- Fish, tutorial, teardown ------------------------------------------------------------------

void ContainersPierBehavior::OnResourceUpdate(const ResourceData* newResource) {
    PierBehavior::OnResourceUpdate(newResource);
    // The previous fish is read after the base has handled the change, and an empty slot is
    // skipped.
    for (ContainerBehavior* c : {firstContainer.Get(), secondContainer.Get()})
        if (c) c->UpdateResource(PrevResourceType());
}

void ContainersPierBehavior::ActivateTutorial() {
    // During the opening the containers come last: the tutorial waits for them.
    if (arrivalCase && arrivalCase->isActive) return;
    if (!IsActive() || !isTutorialEnabled) return;
    if (IDockTutorials* tutorials = Collaborator<IDockTutorials>::Get()) tutorials->StartTutorial(*this, TUTORIAL_ID);
}

void ContainersPierBehavior::Clear() {
    PierBehavior::Clear();
    // An arrival still waiting would otherwise spawn containers on a dock that has just been
    // cleared. The upgrade handlers stay subscribed, but OnContainerUpgraded returns early while
    // its slot is empty.
    if (arrivalCase && arrivalCase->isActive) arrivalCase->Kill();
    arrivalCase = nullptr;
    DestroyContainer(firstContainer);
    DestroyContainer(secondContainer);
}

}  // namespace Brightwell::HarborFalcon
