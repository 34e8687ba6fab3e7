#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace engine {

class Shader {
public:
    // The integer key of a material property name. A fixed hash (32-bit FNV-1a) rather than a
    // run-time table, so keys are the same in every run and may be kept in statics.
    static int PropertyToID(std::string_view name) {
        uint32_t h = 2166136261u;
        for (char c : name) {
            h ^= static_cast<uint8_t>(c);
            h *= 16777619u;
        }
        int id;
        std::memcpy(&id, &h, sizeof id);
        return id;
    }
};

}  // namespace engine
