/*
 * Ties a dock to the food place on its venue object: setup, opening, navigation, fish changes and
 * worker rushes reach the dock's base class and are passed on to the venue. The venue component is
 * looked up on each call, and a dock without one skips the venue's part. The dock's fish decides
 * which dish the venue serves, and the dock's workers are sent to the venue's fillet station.
 */
#include "game/port/FoodPlacePierBehavior.h"

#include "engine/core/Log.h"
#include "game/economy/ResourceManager.h"
#include "game/port/FoodPlaceBehavior.h"

namespace Brightwell::HarborFalcon {

ResourceType FoodPlacePierBehavior::GetCorrespondingDishResource(ResourceType fish) {
    switch (fish) {
        case ResourceType::Fish_1: return ResourceType::Sushi_1;
        case ResourceType::Fish_2: return ResourceType::Sushi_2;
        case ResourceType::Fish_3: return ResourceType::Sushi_3;
        case ResourceType::Fish_4: return ResourceType::Pizza_1;
        case ResourceType::Fish_5: return ResourceType::Pizza_2;
        case ResourceType::Fish_6: return ResourceType::Pizza_3;
        // Any other type, including the None that Init passes for a dock without a fish, falls
        // back to the first dish.
        default: return ResourceType::Sushi_1;
    }
}

FoodPlaceBehavior* FoodPlacePierBehavior::FoodPlaceBeh() const {
    const engine::GameObject* g = venue_.Get();
    return g ? g->GetComponent<FoodPlaceBehavior>() : nullptr;
}

GameplayLayerBehavior* FoodPlacePierBehavior::VenueLayer() const { return FoodPlaceBeh(); }

namespace {
const ResourceData* DishData(const PierBehavior& dock, ResourceType fish) {
    const ResourceType dish = FoodPlacePierBehavior::GetCorrespondingDishResource(fish);
    const ResourceData* data = ResourceManager::GetResourceData(dish);
    // A missing record is logged and still returned as null, so each caller decides: Init hands
    // the null to the venue, while OnResourceUpdate leaves the current dish alone.
    if (!data)
        engine::Log::ErrorF("[Food Place Pier]: {} has no resource data for its dish {}", dock.GetGameObject()->Name(),
                            engine::EnumToString(dish));
    return data;
}
}  // namespace

void FoodPlacePierBehavior::Init(const PierData& data, bool opened) {
    PierBehavior::Init(data, opened);
    FoodPlaceBehavior* venue = FoodPlaceBeh();
    if (!venue) return;
    // Set ahead of the venue's Init so the number is already in place when that runs.
    venue->SetDockNumber(DockNumber());
    const ResourceType fish = BaseResource() ? BaseResource()->Type() : ResourceType::None;
    venue->Init(&data, this, DishData(*this, fish), opened);
}

void FoodPlacePierBehavior::OnPierSpawnedAndActivated() {
    VenuePierBehavior::OnPierSpawnedAndActivated();
    if (FoodPlaceBehavior* venue = FoodPlaceBeh()) venue->OnOpened();
}

void FoodPlacePierBehavior::EnableNavMeshComponents() {
    VenuePierBehavior::EnableNavMeshComponents();
    if (FoodPlaceBehavior* venue = FoodPlaceBeh()) venue->EnableNavMeshComponents();
}

void FoodPlacePierBehavior::OnResourceUpdate(const ResourceData* newResource) {
    // A null resource is dropped before the base class sees it, so neither the dock nor the venue
    // changes.
    if (!newResource) return;
    PierBehavior::OnResourceUpdate(newResource);
    FoodPlaceBehavior* venue = FoodPlaceBeh();
    if (!venue) return;
    // Read only after the base update, so this is the previous type as that call leaves it.
    const ResourceType previous = PrevResourceType();
    const ResourceType fish = newResource->Type();
    if (const ResourceData* dish = DishData(*this, fish)) venue->UpdateResource(dish);
    // What the stations and tables hold follows the fish, and so do its products.
    venue->SwapResources(fish, previous);
    // Products are paired by position: product 0 of the old fish becomes product 0 of the new one,
    // and so on. An old fish with no relation has no products to convert, so the work ends there.
    const ResourceRelation* from = FindRelation(previous);
    const ResourceRelation* to = FindRelation(fish);
    if (!from) return;
    for (size_t i = 0; i < from->connectedRespources.size(); ++i) {
        // If the old fish has two products and the new one only one, index 0 is swapped, index 1
        // is logged and the loop stops; the swap already made stays.
        if (!to || i >= to->connectedRespources.size()) {
            engine::Log::ErrorF("[Food Place Pier]: {} has no product {} for the fish {}", GetGameObject()->Name(), i,
                                engine::EnumToString(fish));
            return;
        }
        venue->SwapResources(to->connectedRespources[i], from->connectedRespources[i]);
    }
}

// --- Dock workers ------------------------------------------------------------------------------

EntityStorageExtractorBehavior* FoodPlacePierBehavior::GetBestTargetExtractor(WorkerBehavior*) {
    FoodPlaceBehavior* venue = FoodPlaceBeh();
    // The worker makes no difference, as there is a single target. It is returned even when full;
    // HasAvailableExtractor is the one that checks for room.
    return venue ? venue->IntoConverterExtractor() : nullptr;
}

bool FoodPlacePierBehavior::HasAvailableExtractor(WorkerBehavior*) {
    FoodPlaceBehavior* venue = FoodPlaceBeh();
    EntityStorageExtractorBehavior* zone = venue ? venue->IntoConverterExtractor() : nullptr;
    return zone && zone->IsAvailableAndNotFull();
}

// --- Rush --------------------------------------------------------------------------------------

void FoodPlacePierBehavior::OnWorkersRushActivated() {
    PierBehavior::OnWorkersRushActivated();
    if (FoodPlaceBehavior* venue = FoodPlaceBeh()) venue->OnWorkersRushActivated();
}

void FoodPlacePierBehavior::OnWokersRushStoped() {
    if (FoodPlaceBehavior* venue = FoodPlaceBeh()) venue->OnWorkersRushStopped();
}

}  // namespace Brightwell::HarborFalcon
