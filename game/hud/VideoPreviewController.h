#pragma once

#include "engine/core/Component.h"

namespace Brightwell::HarborFalcon {

// The preview videos of the rewarded offers, found by the hash of their name. This version is
// the start-up call only; the previews come with the offer screens.
class VideoPreviewController final : public engine::Component {
public:
    // Once, from the game controller's start-up.
    void Initialise();

    bool IsInitialised() const { return isInitialised; }

private:
    bool isInitialised = false;
};

}  // namespace Brightwell::HarborFalcon
