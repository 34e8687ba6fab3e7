#pragma once

#include <cstdint>

namespace Brightwell::HarborFalcon {

// The loaded world, whose cap limits the points and the level. Answered by the level
// controller; unanswered, every world is capped as world 1.
class IExperienceWorld {
public:
    static constexpr const char* kCollaboratorName = "IExperienceWorld";
    virtual ~IExperienceWorld() = default;
    virtual std::int32_t LevelNumber() const = 0;
};

}  // namespace Brightwell::HarborFalcon
