#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/FieldRule.h"
#include "engine/render/Material.h"
#include "game/economy/ResourceType.h"
#include "game/progression/UpgradesProgressionDatabase.h"

namespace Brightwell::HarborFalcon {

// A dock's entry in its level's record. It holds nothing the game reads yet; the docks keep a
// pointer to their entry so per-dock settings can be added here without touching the port.
struct PierData {
    float justTestVariableForSerialization = 0;

    template <class V>
    void Fields(V& v) {
        v("justTestVariableForSerialization", justTestVariableForSerialization);
    }
};

// A resource and its cost, used by the level-progress upgrade stages.
struct LevelResourceData {
    ResourceType type = ResourceType::None;
    std::int32_t cost = 0;

    template <class V>
    void Fields(V& v) {
        v("type", type);
        v("cost", cost, engine::FieldRule::NonNegative);
    }
};

// One world of the game: its scene (also the name of its save record), its purchase sequence,
// its docks in dock order, the item types whose pools it fills, and its water.
struct LevelData {
    std::int32_t levelID = 0;
    std::string levelSceneName;
    engine::AssetRef<UpgradesProgressionDatabase> upgradesProgressionDatabase;
    std::vector<PierData> piersData;
    std::vector<ResourceType> levelResourcesTypes;
    engine::AssetRef<engine::Material> waterMaterial;
    engine::Color waterStreamColor{1, 1, 1, 1};

    std::int32_t LevelID() const { return levelID; }
    const std::string& LevelSceneName() const { return levelSceneName; }
    const UpgradesProgressionDatabase* ProgressionDatabase() const { return upgradesProgressionDatabase.Get(); }
    const std::vector<PierData>& PiersData() const { return piersData; }
    // Null for an index outside the list.
    const PierData* GetPierData(int index) const {
        return index >= 0 && index < static_cast<int>(piersData.size()) ? &piersData[static_cast<size_t>(index)]
                                                                        : nullptr;
    }
    const std::vector<ResourceType>& LevelResourcesTypes() const { return levelResourcesTypes; }
    engine::Material* WaterMaterial() const { return waterMaterial.Get(); }
    engine::Color WaterStreamColor() const { return waterStreamColor; }

    template <class V>
    void Fields(V& v) {
        v("levelID", levelID);
        v("levelSceneName", levelSceneName);
        v("upgradesProgressionDatabase", upgradesProgressionDatabase);
        v("piersData", piersData);
        v("levelResourcesTypes", levelResourcesTypes);
        v("waterMaterial", waterMaterial);
        v("waterStreamColor", waterStreamColor);
    }
};

}  // namespace Brightwell::HarborFalcon
