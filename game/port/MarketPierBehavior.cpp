/*
 * Ties a dock to the fish market on its venue object. Calls from the dock's life (set-up, opening,
 * navmesh, fish change, worker rush) are passed on to the MarketPlaceBehavior, which is looked up
 * anew on each call; without one the market's share is skipped. The dock's fish decides the can:
 * the can's data goes to the market at Init and again on a fish change, after which goods already
 * in circulation are retyped. Dock workers ask here whether to unload at the raw-fish stall or the
 * converter.
 */
#include "game/port/MarketPierBehavior.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/characters/CustomerBehavior.h"
#include "game/economy/ResourceManager.h"
#include "game/port/ConverterBehavior.h"
#include "game/port/MarketPlaceBehavior.h"
#include "game/port/UpgradePurchaseZoneBehavior.h"

namespace Brightwell::HarborFalcon {

// The default also takes None, so a dock without a base resource asks for the data of Fish_6_Can.
ResourceType MarketPierBehavior::GetCorrespondingConvertedResource(ResourceType fish) {
    switch (fish) {
        case ResourceType::Fish_1: return ResourceType::Fish_1_Can;
        case ResourceType::Fish_2: return ResourceType::Fish_2_Can;
        case ResourceType::Fish_3: return ResourceType::Fish_3_Can;
        case ResourceType::Fish_4: return ResourceType::Fish_4_Can;
        case ResourceType::Fish_5: return ResourceType::Fish_5_Can;
        default: return ResourceType::Fish_6_Can;
    }
}

// Null both when no object is set and when the object lacks the component, so callers need a
// single test.
MarketPlaceBehavior* MarketPierBehavior::MarketplaceBehavior() const {
    const engine::GameObject* g = venue_.Get();
    return g ? g->GetComponent<MarketPlaceBehavior>() : nullptr;
}

// --- Set-up ----------------------------------------------------------------------------------

void MarketPierBehavior::Init(const PierData& data, bool opened) {
    PierBehavior::Init(data, opened);
    // A dock whose market is not built (yet) works as a plain dock.
    MarketPlaceBehavior* market = MarketplaceBehavior();
    if (!market) return;
    const ResourceType fish = BaseResource() ? BaseResource()->Type() : ResourceType::None;
    const ResourceType can = GetCorrespondingConvertedResource(fish);
    const ResourceData* canData = ResourceManager::GetResourceData(can);
    // Missing data is logged but does not stop the set-up: the market is initialised with a null
    // can and its CanType() gives None until a later fish change supplies one.
    if (!canData)
        engine::Log::ErrorF("[Market Pier]: {} has no resource data for its can {}", GetGameObject()->Name(),
                            engine::EnumToString(can));
    // The number must be set before Init, because the market looks up its upgrades and its level
    // lock by dock number there.
    market->SetDockNumber(DockNumber());
    market->Init(&data, this, canData, opened);
}

void MarketPierBehavior::OnPierSpawnedAndActivated() {
    VenuePierBehavior::OnPierSpawnedAndActivated();
    if (MarketPlaceBehavior* market = MarketplaceBehavior()) market->OnDockOpened();
}

void MarketPierBehavior::EnableNavMeshComponents() {
    VenuePierBehavior::EnableNavMeshComponents();
    if (MarketPlaceBehavior* market = MarketplaceBehavior()) market->EnableNavMeshComponents();
}

// --- Fish --------------------------------------------------------------------------------------

void MarketPierBehavior::OnResourceUpdate(const ResourceData* newResource) {
    if (!newResource) return;
    PierBehavior::OnResourceUpdate(newResource);
    MarketPlaceBehavior* market = MarketplaceBehavior();
    if (!market) return;
    // Serves as the type to look for in the swaps below, so the base update above must already
    // have recorded the replaced fish.
    const ResourceType previous = PrevResourceType();
    const ResourceType fish = newResource->Type();

    const ResourceType can = GetCorrespondingConvertedResource(fish);
    // If the can has no data, the market keeps its former can, yet the swaps below still run.
    if (const ResourceData* canData = ResourceManager::GetResourceData(can)) market->UpdateResource(canData);
    else
        engine::Log::ErrorF("[Market Pier]: {} has no resource data for its can {}", GetGameObject()->Name(),
                            engine::EnumToString(can));

    // Whatever is still on its way to a basket or in one follows the fish, and so do its products.
    const std::vector<CustomerBehavior*> customers = market->GetActiveCustomers();
    // Takes the new type first and the old one second. The customer list is gathered once and
    // reused for each pair.
    auto swap = [&](ResourceType to, ResourceType from) {
        for (CustomerBehavior* customer : customers) customer->SwapResources(to, from);
        market->SwapResources(to, from);
    };
    swap(fish, previous);
    const ResourceRelation* from = FindRelation(previous);
    const ResourceRelation* to = FindRelation(fish);
    if (!from) return;
    for (size_t i = 0; i < from->connectedRespources.size(); ++i) {
        // Products are paired by index. If the old fish has two and the new one has one, product 0
        // is swapped, index 1 is logged and the loop ends; swaps already made stay.
        if (!to || i >= to->connectedRespources.size()) {
            engine::Log::ErrorF("[Market Pier]: {} has no product {} for the fish {}", GetGameObject()->Name(), i,
                                engine::EnumToString(fish));
            return;
        }
        swap(to->connectedRespources[i], from->connectedRespources[i]);
    }
}

// --- Dock workers ------------------------------------------------------------------------------

EntityStorageExtractorBehavior* MarketPierBehavior::GetBestTargetExtractor(WorkerBehavior*) {
    MarketPlaceBehavior* market = MarketplaceBehavior();
    if (!market) return nullptr;
    EntityStorageExtractorBehavior* rawStall = market->StallExtractor(MarketPlaceBehavior::RAW_FISH_SLOT);
    EntityStorageExtractorBehavior* converterZone = market->FishIntoConverterExtractor();
    // With the converter part locked or its zone missing, the raw-fish stall is the sole choice,
    // and it may be null.
    if (!market->IsConverterUnlocked() || !converterZone) return rawStall;
    const bool toConverter = engine::Random::Range(0, 2) == 0;
    // A rush splits the crew evenly, whatever either place holds.
    if (IsWorkersRushActive()) return toConverter ? converterZone : rawStall;
    // The drawn place is kept only if it has run out, otherwise the other is taken unchecked. With
    // 4 fish on the raw stall, a draw for the stall ends at the converter zone.
    if (!toConverter) return market->IsStallEmpty(MarketPlaceBehavior::RAW_FISH_SLOT) ? rawStall : converterZone;
    const ConverterBehavior* machine = market->Converter();
    return !machine || machine->InStorageCount() <= 0 ? converterZone : rawStall;
}

// One place with room is enough. The converter zone counts only while its part is open.
bool MarketPierBehavior::HasAvailableExtractor(WorkerBehavior*) {
    MarketPlaceBehavior* market = MarketplaceBehavior();
    if (!market) return false;
    EntityStorageExtractorBehavior* rawStall = market->StallExtractor(MarketPlaceBehavior::RAW_FISH_SLOT);
    if (rawStall && rawStall->IsAvailableAndNotFull()) return true;
    EntityStorageExtractorBehavior* converterZone = market->FishIntoConverterExtractor();
    return market->IsConverterUnlocked() && converterZone && converterZone->IsAvailableAndNotFull();
}

GameplayLayerBehavior* MarketPierBehavior::VenueLayer() const { return MarketplaceBehavior(); }

// --- Rush --------------------------------------------------------------------------------------

void MarketPierBehavior::OnWorkersRushActivated() {
    PierBehavior::OnWorkersRushActivated();
    MarketPlaceBehavior* market = MarketplaceBehavior();
    // There is no machine until the converter part has been opened, and then no speed to change.
    if (ConverterBehavior* machine = market ? market->Converter() : nullptr)
        machine->SetCustomConversionSpeed(RUSH_CONVERSION_TIME);
}

void MarketPierBehavior::OnWokersRushStoped() {
    MarketPlaceBehavior* market = MarketplaceBehavior();
    // Takes back the custom speed set when the rush began.
    if (ConverterBehavior* machine = market ? market->Converter() : nullptr) machine->RestoreOriginalConversionSpeed();
}

}  // namespace Brightwell::HarborFalcon
