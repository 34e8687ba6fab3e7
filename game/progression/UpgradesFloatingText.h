#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/reflect/DataAsset.h"
#include "framework/save/StringHash.h"

namespace Brightwell::HarborFalcon {

// Per upgrade kind, the note that rises when a stage is bought, its icon and its colour.
class UpgradesFloatingTextSettings final : public engine::DataAsset {
public:
    std::string containerUpgradeMessage;
    std::string containerUpgradeSprite;
    engine::Color containerUpgradeColor = engine::Color::White();
    std::string workerUpgradeMessage;
    std::string workerUpgradeSprite;
    engine::Color workerUpgradeColor = engine::Color::White();
    std::string fishingRodUpgradeMessage;
    std::string fishingRodUpgradeSprite;
    engine::Color fishingRodUpgradeColor = engine::Color::White();
    std::string converterSpeedUpgradeMessage;
    std::string converterStorageUpgradeMessage;
    std::string converterUpgradeSprite;
    engine::Color converterUpgradeColor = engine::Color::White();
    std::string stallUpgradeMessage;
    std::string stallUpgradeSprite;
    engine::Color stallUpgradeColor = engine::Color::White();
    std::string sushiChefSpeedUpgradeMessage;
    std::string sushiChefStorageUpgradeMessage;
    std::string sushiChefUpgradeSprite;
    engine::Color sushiChefUpgradeColor = engine::Color::White();
    std::string playerUpgradeSprite;
    engine::Color playerUpgradeColor = engine::Color::White();

    template <class V>
    void Fields(V& v) {
        v("containerUpgradeMessage", containerUpgradeMessage);
        v("containerUpgradeSprite", containerUpgradeSprite);
        v("containerUpgradeColor", containerUpgradeColor);
        v("workerUpgradeMessage", workerUpgradeMessage);
        v("workerUpgradeSprite", workerUpgradeSprite);
        v("workerUpgradeColor", workerUpgradeColor);
        v("fishingRodUpgradeMessage", fishingRodUpgradeMessage);
        v("fishingRodUpgradeSprite", fishingRodUpgradeSprite);
        v("fishingRodUpgradeColor", fishingRodUpgradeColor);
        v("converterSpeedUpgradeMessage", converterSpeedUpgradeMessage);
        v("converterStorageUpgradeMessage", converterStorageUpgradeMessage);
        v("converterUpgradeSprite", converterUpgradeSprite);
        v("converterUpgradeColor", converterUpgradeColor);
        v("stallUpgradeMessage", stallUpgradeMessage);
        v("stallUpgradeSprite", stallUpgradeSprite);
        v("stallUpgradeColor", stallUpgradeColor);
        v("sushiChefSpeedUpgradeMessage", sushiChefSpeedUpgradeMessage);
        v("sushiChefStorageUpgradeMessage", sushiChefStorageUpgradeMessage);
        v("sushiChefUpgradeSprite", sushiChefUpgradeSprite);
        v("sushiChefUpgradeColor", sushiChefUpgradeColor);
        v("playerUpgradeSprite", playerUpgradeSprite);
        v("playerUpgradeColor", playerUpgradeColor);
    }
};

// The upgrade notes of every station: a floating text of the "Upgrades" style kept at a target
// plus an offset while it lives, with an icon and a tint.
class UpgradesFloatingText {
public:
    static constexpr std::int32_t TEXT_HASH = GetLegacyHash("Upgrades");

    // From the upgrades registry at start-up.
    static void Initialise(std::shared_ptr<UpgradesFloatingTextSettings> settings);
    // Null before start-up or without authored settings.
    static const UpgradesFloatingTextSettings* Settings();
    // At the target's position plus the offset (the offset alone without a target).
    static void SpawnText(const std::string& text, const std::string& icon, engine::Color color,
                          const engine::Transform* target, engine::Vector3 offset);

    static void ResetState();
};

}  // namespace Brightwell::HarborFalcon
