#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace engine {

class Shader {
public:
    // Vectors every material sees, set once a frame by whoever knows them (the player's
    // position: "_Player_Position"). A vector never set reads as zero, and HasGlobalVector
    // tells it apart.
    static void SetGlobalVector(int id, const float value[4]);
    static void SetGlobalVector(std::string_view name, float x, float y, float z, float w) {
        const float v[4] = {x, y, z, w};
        SetGlobalVector(PropertyToID(name), v);
    }
    static bool GetGlobalVector(int id, float out[4]);
    static bool HasGlobalVector(std::string_view name) {
        float v[4];
        return GetGlobalVector(PropertyToID(name), v);
    }
    static void ClearGlobals();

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
