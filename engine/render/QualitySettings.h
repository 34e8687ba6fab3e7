#pragma once

#include <string>
#include <vector>

namespace engine {

// The engine's quality levels, by index. The game picks one (its graphics tiers map onto them);
// the level count is fixed: Low, Middle, High and the lighter level used while fishing.
class QualitySettings {
public:
    static int GetQualityLevel();
    // Out-of-range levels are clamped. `applyExpensiveChanges` is accepted for callers that ask
    // for it; this renderer has nothing it must rebuild when the level changes.
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    static const std::vector<std::string>& Names();
    static void ResetState();
};

}  // namespace engine
