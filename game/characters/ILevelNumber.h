#pragma once

#include <cstdint>

namespace Brightwell::HarborFalcon {

// The loaded world's number, as the level controller keeps it. Answered by the level
// controller once it is up; until then there is no loaded world and the number is 1.
class ILevelNumber {
public:
    static constexpr const char* kCollaboratorName = "ILevelNumber";
    virtual ~ILevelNumber() = default;
    virtual std::int32_t LevelNumber() const = 0;
};

}  // namespace Brightwell::HarborFalcon
