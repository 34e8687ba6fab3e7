/*
 * Keeps the vectors shared by all materials in one process-wide table keyed by property id, and
 * registers its clearing with ProcessState.
 */
#include "engine/render/Shader.h"

#include <array>
#include <unordered_map>

#include "engine/core/ProcessState.h"

namespace engine {

namespace {

std::unordered_map<int, std::array<float, 4>>& Globals() {
    // Built on first use, so a call made during another file's static initialisation finds it
    // ready.
    static std::unordered_map<int, std::array<float, 4>> globals;
    return globals;
}

const bool kStateRegistered = ProcessState::Register("ShaderGlobals", &Shader::ClearGlobals, ProcessState::Platform);

}  // namespace

void Shader::SetGlobalVector(int id, const float value[4]) { Globals()[id] = {value[0], value[1], value[2], value[3]}; }

bool Shader::GetGlobalVector(int id, float out[4]) {
    const auto it = Globals().find(id);
    if (it == Globals().end()) {
        // Zeroed so that callers may ignore the result.
        out[0] = out[1] = out[2] = out[3] = 0;
        return false;
    }
    for (int i = 0; i < 4; ++i) out[i] = it->second[static_cast<size_t>(i)];
    return true;
}

void Shader::ClearGlobals() { Globals().clear(); }

}  // namespace engine
