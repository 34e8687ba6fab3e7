#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshBuildSettings.h"

namespace engine {

// Area ids. Area i is bit (1 << i) of an area mask; masks name areas 0..15. The game adds its own
// ids (its water is area 4, mask 16) and may name them with NavMesh::SetAreaName.
namespace NavAreas {
constexpr int Walkable = 0;
constexpr int NotWalkable = 1;
constexpr int Jump = 2;
constexpr int AllAreas = -1;  // as a mask
}  // namespace NavAreas

struct NavMeshHit {
    Vector3 position;
    Vector3 normal{0, 1, 0};
    float distance = 0;
    int mask = 0;  // the area bit of the polygon found
    bool hit = false;
    int Area() const;
};

enum class NavMeshPathStatus : uint8_t { Complete, Partial, Invalid };

struct NavMeshPath {
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    float Length() const;
    void Clear() {
        corners.clear();
        status = NavMeshPathStatus::Invalid;
    }
};

// How a finished build reaches the main thread. WhenReady: at the first frame start after the
// worker finished (interactive play). FixedFrames: the main thread waits for the worker at the
// start of the frame `framesLater` frames after the next one, so headless runs and tests see
// every build land on the same frame whatever the machine.
enum class NavBuildDelivery : uint8_t { WhenReady, FixedFrames };

struct NavBuildReport {
    int build = 0;           // 1 for the first build of the world
    int tilesBuilt = 0;      // tiles replaced or added
    int tilesRemoved = 0;    // tiles dropped (no walkable area left, or no geometry)
    int tilesUnchanged = 0;  // inputs unchanged: kept as they were
    int tilesReused = 0;     // of tilesBuilt: copies of a tile built before from the same inputs
    int polygons = 0;        // in the whole mesh afterwards
    int tiles = 0;           // in the whole mesh afterwards
};

// A build request. Done once a build that started after the request was delivered.
class NavBuildHandle {
public:
    NavBuildHandle() = default;
    bool IsDone() const { return state_ && state_->done; }
    bool IsValid() const { return state_ != nullptr; }

    struct State {
        bool done = false;
    };
    explicit NavBuildHandle(std::shared_ptr<State> s) : state_(std::move(s)) {}

private:
    std::shared_ptr<State> state_;
};

// The navigation mesh of the current World: built from the enabled NavMeshSource components and
// carving NavMeshObstacles of every loaded scene, on a worker thread, and queried on the main
// thread. Requests made while a build runs coalesce into one next build; a request's callback
// runs on the main thread after a build that started after the request.
class NavMesh {
public:
    // --- Building -----------------------------------------------------------------------
    // Every tile, from scratch.
    static NavBuildHandle Build(std::function<void()> done = {});
    // Only the tiles whose sources or obstacles changed since they were built (the usual call
    // after a ship docks or a deck appears): agents elsewhere keep their paths untouched.
    static NavBuildHandle Update(std::function<void()> done = {});
    // The tiles overlapping a world box, from scratch.
    static NavBuildHandle UpdateRegion(const Bounds& region, std::function<void()> done = {});

    // True once a build has been delivered (it may have found no walkable area).
    static bool IsBuilt();
    static bool IsBuilding();
    static int BuildCount();
    static const NavBuildReport& LastBuild();
    // Called on the main thread after every delivered build, after the request callbacks.
    static int AddBuiltListener(std::function<void(const NavBuildReport&)> listener);
    static void RemoveBuiltListener(int id);
    static int PolygonCount();
    static int TileCount();

    // Applies to builds started afterwards. Values out of range are clamped with a warning.
    static void SetBuildSettings(const NavMeshBuildSettings& settings);
    static NavMeshBuildSettings BuildSettings();
    // Process-wide; see NavBuildDelivery.
    static void SetDelivery(NavBuildDelivery mode, int framesLater = 0);
    static NavBuildDelivery Delivery();
    static int DeliveryFrames();

    // --- Queries ------------------------------------------------------------------------
    // The nearest point of the mesh within maxDistance whose area is in the mask.
    static bool SamplePosition(Vector3 position, float maxDistance, int areaMask, NavMeshHit& hit);
    // Corners of the shortest path (from and to are snapped to the mesh first). Partial when the
    // target can't be reached: the path then ends at the reachable point nearest to it.
    static bool CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path);

    // --- Areas (process-wide) -------------------------------------------------------------
    // -1 for a name nobody defined. "Walkable", "Not Walkable" and "Jump" exist from the start.
    static int GetAreaFromName(std::string_view name);
    static void SetAreaName(int area, std::string name);
    static void SetAreaCost(int area, float cost);
    static float GetAreaCost(int area);
};

}  // namespace engine
