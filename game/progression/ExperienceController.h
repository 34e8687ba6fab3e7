#pragma once

#include "engine/core/Component.h"

namespace Brightwell::HarborFalcon {

// Experience points and levels. This version is the start-up call only; the level table, the
// gain and the level-up sequence come with the experience system.
class ExperienceController final : public engine::Component {
public:
    // Once, from the game controller's start-up.
    void Init();

    bool IsInitialised() const { return isInitialised; }

private:
    bool isInitialised = false;
};

}  // namespace Brightwell::HarborFalcon
