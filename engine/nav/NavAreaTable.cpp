/*
 * Keeps one process-wide table of area names and path costs, built with three named areas and a
 * cost of 1 for every area except area 2. The setters refuse an out-of-range area with a warning,
 * while the getters answer it with an empty name or a cost of 1. Each accepted cost raises a
 * version number, so code that holds copies of the costs can compare versions and see that its
 * copies are stale.
 */
#include "engine/nav/NavAreaTable.h"

#include <array>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshBuilder.h"

namespace engine {

namespace {

struct Table {
    std::array<std::string, NavMeshBuilder::kMaxAreas> names;
    std::array<float, NavMeshBuilder::kMaxAreas> costs;
    uint32_t version = 1;
    Table() {
        costs.fill(1.0f);
        names[0] = "Walkable";
        names[1] = "Not Walkable";
        names[2] = "Jump";
        costs[2] = 2.0f;
    }
};

// The static is built at the first call, so other static initialisers may use the table whatever
// their order.
Table& TheTable() {
    static Table t;
    return t;
}

bool InRange(int area) { return area >= 0 && area < NavMeshBuilder::kMaxAreas; }

}  // namespace

int NavAreaTable::Find(std::string_view name) {
    const Table& t = TheTable();
    // The lowest index wins when two areas share a name. Slots without a name hold empty strings,
    // so an empty name has to be kept from matching them.
    for (int i = 0; i < NavMeshBuilder::kMaxAreas; ++i)
        if (!name.empty() && t.names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

void NavAreaTable::SetName(int area, std::string name) {
    if (!InRange(area)) {
        Log::WarningF("NavMesh: area {} is out of range 0..{}", area, NavMeshBuilder::kMaxAreas - 1);
        return;
    }
    TheTable().names[static_cast<size_t>(area)] = std::move(name);
}

const std::string& NavAreaTable::Name(int area) {
    static const std::string none;
    return InRange(area) ? TheTable().names[static_cast<size_t>(area)] : none;
}

void NavAreaTable::SetCost(int area, float cost) {
    if (!InRange(area) || !std::isfinite(cost) || cost < 1.0f) {
        // Costs below 1 would make the path search's distance estimate overshoot.
        Log::WarningF("NavMesh: area cost {} for area {} refused (areas 0..{}, costs from 1)", cost, area,
                      NavMeshBuilder::kMaxAreas - 1);
        return;
    }
    Table& t = TheTable();
    t.costs[static_cast<size_t>(area)] = cost;
    // Raised even when the new cost equals the old one.
    ++t.version;
}

float NavAreaTable::Cost(int area) { return InRange(area) ? TheTable().costs[static_cast<size_t>(area)] : 1.0f; }

uint32_t NavAreaTable::CostVersion() { return TheTable().version; }

}  // namespace engine
