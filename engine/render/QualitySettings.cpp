#include "engine/render/QualitySettings.h"

#include <algorithm>

#include "engine/core/ProcessState.h"

namespace engine {

namespace {
int level = 2;  // the highest of the three a player picks, until the game chooses
}  // namespace

int QualitySettings::GetQualityLevel() { return level; }

void QualitySettings::SetQualityLevel(int newLevel, bool) {
    level = std::clamp(newLevel, 0, static_cast<int>(Names().size()) - 1);
}

const std::vector<std::string>& QualitySettings::Names() {
    static const std::vector<std::string> names{"Low", "Middle", "High", "Fishing"};
    return names;
}

void QualitySettings::ResetState() { level = 2; }

namespace {
const bool kStateRegistered =
    ProcessState::Register("QualitySettings", &QualitySettings::ResetState, ProcessState::Services);
}  // namespace

}  // namespace engine
