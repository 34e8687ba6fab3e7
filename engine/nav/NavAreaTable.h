#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Names and path costs of the navigation areas, shared by every World of the process (they are
// the game's definitions, not a level's).
class NavAreaTable {
public:
    static int Find(std::string_view name);
    static void SetName(int area, std::string name);
    static const std::string& Name(int area);
    static void SetCost(int area, float cost);
    static float Cost(int area);
    static uint32_t CostVersion();
};

}  // namespace engine
