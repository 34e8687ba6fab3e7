#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace Brightwell::HarborFalcon {

// The world's floating texts (the stars gained, the money collected), by style hash.
// Answered by the floating-text controller.
class IFloatingTexts {
public:
    static constexpr const char* kCollaboratorName = "IFloatingTexts";
    virtual ~IFloatingTexts() = default;
    virtual void SpawnFloatingText(std::int32_t styleHash, const std::string& text, engine::Vector3 position) = 0;
};

}  // namespace Brightwell::HarborFalcon
