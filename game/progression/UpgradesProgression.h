#pragma once

namespace Brightwell::HarborFalcon {

// The per-level sequencer of purchase zones. This version holds only what the upgrades read:
// the flag that picks a stage's experience reward under the old or the new rule. The zone
// sequencing comes with the progression itself.
class UpgradesProgression {
public:
    // Copied from the loaded level's progression database; false until the first level loads.
    static bool OldSystem() { return oldSystem; }
    static void SetOldSystem(bool value) { oldSystem = value; }

    // Every registered purchase zone takes its next stage's price again (after remote price
    // overrides). No zones register yet, so there is nothing to redraw.
    static void RedrawPrices() {}

    static void ResetState() { oldSystem = false; }

private:
    static inline bool oldSystem = false;
};

}  // namespace Brightwell::HarborFalcon
