#pragma once

#include "engine/core/Component.h"

namespace Brightwell {

// Writes the save at once when the application loses focus (on desktop also when the window
// closes or the process is asked to stop). A stand-in until the game controller does this in
// its own focus handler; a scene should have one of the two, not both.
class SaveOnFocusLoss final : public engine::Component {
public:
    void OnApplicationFocus(bool focused) override;
};

}  // namespace Brightwell
