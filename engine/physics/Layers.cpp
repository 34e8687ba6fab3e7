/*
 * Keeps one process-wide table of 32 layer names and turns names into indices and bit masks.
 * Define lets a non-empty name sit on one layer only, so NameToLayer can stop at its first match,
 * and MaskOfName builds masks on that lookup. Reset is registered with ProcessState during static
 * initialisation and restores the starting table.
 */
#include "engine/physics/Layers.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace engine {

namespace {

// Built on first call, so it is ready even for code that runs during static initialisation.
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[Layers::kDefault] = "Default";
        return n;
    }();
    return names;
}

}  // namespace

bool Layers::Define(int index, std::string_view name) {
    if (index < 0 || index >= kCount) {
        Log::ErrorF("[Layers]: Layer index {} for '{}' is out of range 0..31.", index, name);
        return false;
    }
    auto& names = Names();
    // Giving layer 0 its own name again passes; an empty name is refused, so it can't be cleared.
    if (index == kDefault && name != names[kDefault]) {
        Log::ErrorF("[Layers]: Layer 0 is 'Default' and can't be renamed to '{}'.", name);
        return false;
    }
    // Many layers may be unnamed at once, so an empty name skips the duplicate check.
    if (!name.empty()) {
        int existing = NameToLayer(name);
        if (existing >= 0 && existing != index) {
            Log::ErrorF("[Layers]: Layer name '{}' is already layer {}; not given to layer {}.", name, existing, index);
            return false;
        }
    }
    names[index] = std::string(name);
    return true;
}

int Layers::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int index) {
    // Returned by reference, so it has to outlive the call.
    static const std::string empty;
    if (index < 0 || index >= kCount) return empty;
    return Names()[index];
}

uint32_t Layers::MaskOfName(std::string_view name) {
    int layer = NameToLayer(name);
    if (layer < 0) {
        Log::WarningF("[Layers]: No layer named '{}'; left out of the mask.", name);
        return 0;
    }
    return 1u << layer;
}

uint32_t Layers::GetMask(const std::vector<std::string>& names) {
    uint32_t mask = 0;
    for (const auto& n : names) mask |= MaskOfName(n);
    return mask;
}

void Layers::Reset() {
    auto& names = Names();
    for (auto& n : names) n.clear();
    names[kDefault] = "Default";
}

namespace {
const bool kStateRegistered = engine::ProcessState::Register("Layers", &Layers::Reset, engine::ProcessState::Platform);
}  // namespace

}  // namespace engine
