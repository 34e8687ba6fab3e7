#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "framework/save/StringHash.h"

namespace Brightwell::HarborFalcon {

// The world's floating texts (the stars gained, the money collected, the upgrade notes), by
// style hash. Answered by the floating-text controller.
class IFloatingTexts {
public:
    static constexpr const char* kCollaboratorName = "IFloatingTexts";
    virtual ~IFloatingTexts() = default;
    virtual void SpawnFloatingText(std::int32_t styleHash, const std::string& text, engine::Vector3 position) = 0;
    // An upgrade note fixed at the target plus the offset (the offset alone without a target),
    // with its icon and tint. Without the upgrade style it rises as a plain text.
    virtual void SpawnUpgradeText(const std::string& text, const std::string& icon, engine::Color color,
                                  const engine::Transform* target, engine::Vector3 offset) {
        (void)icon;
        (void)color;
        SpawnFloatingText(GetLegacyHash("Upgrades"), text, target ? target->Position() + offset : offset);
    }
};

}  // namespace Brightwell::HarborFalcon
