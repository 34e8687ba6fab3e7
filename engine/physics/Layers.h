#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The project's named layers, 0..31. Layer 0 is always "Default"; the rest come from the game's
// data at start-up. A game object's layer is an index into this table; masks are bit sets of it.
class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

    // Names a layer (an empty name clears it). Refused with an error for an index out of range,
    // a name already used by another layer, or renaming layer 0.
    static bool Define(int index, std::string_view name);
    // The index of a named layer, or -1.
    static int NameToLayer(std::string_view name);
    // The name of a layer, or an empty string for an unnamed or out-of-range one.
    static const std::string& LayerToName(int index);
    // The mask of the named layers; unknown names are reported and left out.
    static uint32_t GetMask(const std::vector<std::string>& names);
    template <class... Names>
    static uint32_t GetMask(const Names&... names) {
        if constexpr (sizeof...(Names) == 0) {
            return 0;
        } else {
            uint32_t mask = 0;
            ((mask |= MaskOfName(std::string_view(names))), ...);
            return mask;
        }
    }
    // 1 << layer, or 0 for an index out of range.
    static uint32_t Bit(int layer) { return layer >= 0 && layer < kCount ? 1u << layer : 0u; }
    // Back to only "Default" (tests; a new session of the game defines its table again).
    static void Reset();

private:
    static uint32_t MaskOfName(std::string_view name);
};

}  // namespace engine
