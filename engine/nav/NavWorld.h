#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class World;
class NavCrowd;
class NavMeshSource;
class NavMeshObstacle;

// The navigation state of one World: the Detour mesh and its query object, the build requests
// and the worker running one, the registered sources and obstacles, and the crowd. Created on
// first use and destroyed with its World; it steps through World hooks:
//   Input        a finished build is delivered (tiles swapped in, agents re-pathed, callbacks);
//   BeforeUpdate the crowd moves the agents, so Update sees this frame's positions;
//   EndOfFrame   moved carving obstacles are noticed and a pending build is started from a
//                snapshot of the frame's final state.
// Main thread only, except the build itself.
class NavWorld {
public:
    static NavWorld* Of(const World* world);
    static NavWorld& For(World& world);
    // The current World's, created if needed; null with no World.
    static NavWorld* Current();
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    World& GetWorld() const { return world_; }

    // --- Builds -------------------------------------------------------------------------
    NavBuildHandle Request(NavBuildInput::Scope scope, const Bounds* region, std::function<void()> done);
    bool IsBuilt() const { return builds_ > 0; }
    bool IsBuilding() const { return running_ != nullptr; }
    int BuildCount() const { return builds_; }
    const NavBuildReport& LastBuild() const { return last_; }
    int AddBuiltListener(std::function<void(const NavBuildReport&)> fn);
    void RemoveBuiltListener(int id);
    int PolygonCount() const;
    int TileCount() const;
    // Changes whenever the tile at (x, z) is replaced; 0 with no tile there.
    uint64_t TileStamp(int x, int z) const;
    void SetSettings(const NavMeshBuildSettings& s);
    const NavMeshBuildSettings& Settings() const { return settings_; }

    // --- Queries ------------------------------------------------------------------------
    bool SamplePosition(Vector3 position, float maxDistance, int areaMask, NavMeshHit& hit) const;
    bool CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path) const;
    // A filter letting through the areas of the mask, with the current area costs.
    static void MakeFilter(int areaMask, dtQueryFilter& out);
    // Changes of NavMesh::SetAreaCost bump this, so filters held elsewhere can refresh.
    static uint32_t AreaCostVersion();

    // --- Registries (components call these from OnEnable/OnDisable) -----------------------
    void AddSource(NavMeshSource* s);
    void RemoveSource(NavMeshSource* s);
    void AddObstacle(NavMeshObstacle* o);
    void RemoveObstacle(NavMeshObstacle* o);
    // A carving obstacle appeared, vanished or changed: the changed tiles are rebuilt.
    void ObstacleChanged();

    NavCrowd& Crowd() { return *crowd_; }
    dtNavMesh* DetourMesh() const { return mesh_; }
    dtNavMeshQuery* DetourQuery() const { return query_; }
    // Searched around a point when an agent is put on the mesh.
    Vector3 PlacementExtents() const;

private:
    explicit NavWorld(World& world);
    struct PendingRequest {
        std::shared_ptr<NavBuildHandle::State> state;
        std::function<void()> done;
    };
    struct Running {
        NavBuildInput input;
        NavBuildOutput output;
        std::vector<PendingRequest> requests;
        std::thread thread;
        std::atomic<bool> finished{false};
        NavBuildDelivery delivery = NavBuildDelivery::WhenReady;
        int64_t deliverFrame = 0;
        int sources = 0;
    };

    void OnInput();
    void OnBeforeUpdate();
    void OnEndOfFrame();
    void Launch();
    void Deliver();
    bool Apply(NavBuildOutput& out, const NavMeshBuildSettings& settings);
    void CreateMesh(const NavMeshBuildSettings& settings);
    void DestroyMesh();
    int Gather(NavBuildInput& in);

    World& world_;
    NavMeshBuildSettings settings_;
    NavMeshBuildSettings meshSettings_;  // what the tiles in the mesh were built with
    bool settingsChanged_ = false;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    std::unordered_map<int64_t, uint64_t> tileHashes_;
    // Blobs of tiles built before, for layouts that come back (read by the running build).
    NavTileCache tileCache_;

    std::vector<PendingRequest> pending_;
    bool pendingAll_ = false;
    bool pendingChanged_ = false;
    std::vector<NavTileCoord> pendingTiles_;
    std::unique_ptr<Running> running_;

    int builds_ = 0;
    NavBuildReport last_;
    std::vector<std::pair<int, std::function<void(const NavBuildReport&)>>> listeners_;
    int nextListener_ = 1;

    std::vector<NavMeshSource*> sources_;
    std::vector<NavMeshObstacle*> obstacles_;
    std::unique_ptr<NavCrowd> crowd_;
};

}  // namespace engine
