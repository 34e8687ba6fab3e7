#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshBuildSettings.h"

// The voxelising half of navigation: plain arrays in, Detour tile blobs out. Nothing here touches
// scene objects, so a build runs on a worker thread from a snapshot taken on the main thread.
namespace engine {

// World-space triangles with the navigation area each one stands for (0 Walkable, 1 Not Walkable,
// others game-defined up to 15). Where surfaces of different areas overlap at one height the higher
// area wins, except Not Walkable, which always wins.
struct NavGeometry {
    std::vector<float> vertices;  // 9 floats per triangle
    std::vector<uint8_t> areas;   // one per triangle

    size_t TriangleCount() const { return areas.size(); }
    void AddTriangle(Vector3 a, Vector3 b, Vector3 c, int area);
    // A box given by its centre, rotation and half extents in world space; faces point outwards.
    void AddBox(Vector3 center, Quaternion rotation, Vector3 halfExtents, int area);
    // A rectangle facing `rotation * up`, spanning halfSize.x along its right and halfSize.y along
    // its forward axis.
    void AddPlane(Vector3 center, Quaternion rotation, Vector2 halfSize, int area);
    void Clear() {
        vertices.clear();
        areas.clear();
    }
};

// A carving obstacle: a convex footprint on the ground plane (x, z pairs) over a height range.
// Walkable cells inside lose their area before erosion, so agents keep their radius from it.
struct NavCarveVolume {
    std::vector<float> footprint;  // x0, z0, x1, z1, ... convex, any winding
    float minY = 0, maxY = 0;
    static NavCarveVolume FromBox(Vector3 center, Quaternion rotation, Vector3 halfExtents);
    void GetBounds(float& minX, float& minZ, float& maxX, float& maxZ) const;
};

struct NavTileCoord {
    int x = 0, z = 0;
    bool operator==(const NavTileCoord&) const = default;
    int64_t Key() const { return (static_cast<int64_t>(x) << 32) | static_cast<uint32_t>(z); }
};

// A tile's voxels after rasterising and filtering, before any carving (defined with the builder):
// they follow from the tile's geometry and settings alone, so a rebuild after an obstacle moved
// starts from them instead of voxelising the same triangles again.
struct NavTileField;
// One carve layout built on a tile's voxels: the areas the carves left in them and the blob that
// came of those. Carves that cut the same cells as a kept layout give its blob again.
struct NavTileLayout;

// What a cache holds for one tile's geometry: its voxels and the layouts built on them.
struct NavTileKept {
    std::shared_ptr<const NavTileField> field;
    std::vector<std::shared_ptr<const NavTileLayout>> layouts;
};

// One built tile. `data` is a Detour tile blob (owned by whoever holds the result until it is
// handed to a navigation mesh or freed with NavMeshBuilder::FreeTileData); null for a tile with
// no walkable polygon, which removes whatever tile was there before.
struct NavTileResult {
    NavTileCoord coord;
    unsigned char* data = nullptr;
    int dataSize = 0;
    int polygons = 0;
    uint64_t inputHash = 0;
    std::string inputs;                           // the bytes `inputHash` was taken of (what the tile is built from)
    size_t geometryBytes = 0;                     // how many of `inputs` are settings and geometry; carves follow
    bool fromCache = false;                       // the blob is a copy of an earlier build from the same inputs
    bool fromField = false;                       // built from voxels kept from a build with the same geometry
    bool sameCells = false;                       // ...whose carves cut the cells of a kept layout: its blob
    std::shared_ptr<const NavTileField> field;    // the voxels it was built from, to keep
    std::shared_ptr<const NavTileLayout> layout;  // the carved areas and blob, to keep
    bool unchanged = false;                       // same inputs as the tile in the mesh: nothing to replace
    std::string error;                            // set when the voxeliser failed; the tile is then empty
};

// Tiles built before, kept by their exact inputs: a tile whose obstacles come back to an earlier
// layout (a ship leaving and coming back, a zone shown again) takes a copy of the blob built then
// instead of voxelising again. The voxeliser is deterministic, so the copy is what a build would
// make. A few layouts are kept per tile, the most recent first, each with the voxels of its
// geometry: a layout that differs only in its carves is built from those.
class NavTileCache {
public:
    static constexpr size_t kPerTile = 3;
    // Into `tile` (its coordinate and inputs set): a fresh copy (dtAlloc'd, as a build makes it)
    // of the blob built before from the same inputs there. False when there is none.
    bool Take(NavTileResult& tile) const;
    // The voxels and layouts kept for the geometry of `tile` (its coordinate and inputs set).
    NavTileKept Kept(const NavTileResult& tile) const;
    // Remembers a tile just built (not one that failed).
    void Keep(const NavTileResult& built);
    void Clear() { tiles_.clear(); }

private:
    struct Entry {
        uint64_t hash = 0;
        std::string inputs;
        size_t geometryBytes = 0;
        std::shared_ptr<const NavTileField> field;
        std::shared_ptr<const NavTileLayout> layout;
    };
    std::unordered_map<int64_t, std::vector<Entry>> tiles_;
};

struct NavBuildInput {
    enum class Scope : uint8_t {
        All,      // every tile under the geometry, rebuilt; tiles outside it are dropped
        Changed,  // every tile under the geometry whose inputs changed; tiles outside it are dropped
        Tiles,    // only `tiles`, rebuilt
    };
    NavMeshBuildSettings settings;
    NavGeometry geometry;
    std::vector<NavCarveVolume> carves;
    Scope scope = Scope::All;
    std::vector<NavTileCoord> tiles;                 // Scope::Tiles
    std::unordered_map<int64_t, uint64_t> previous;  // input hashes of the tiles in the mesh now
    bool parallel = true;                            // tiles on several threads (the job pool's when it runs)
    const NavTileCache* cache = nullptr;             // read only while the build runs
};

struct NavBuildOutput {
    std::vector<NavTileResult> tiles;  // sorted by (z, x)
    bool dropOthers = false;           // tiles not listed leave the mesh
    int triangles = 0;
    int polygons = 0;                   // in the tiles built now
    std::vector<std::string> warnings;  // logged on the main thread

    NavBuildOutput() = default;
    NavBuildOutput(NavBuildOutput&&) noexcept = default;
    NavBuildOutput& operator=(NavBuildOutput&&) noexcept;
    NavBuildOutput(const NavBuildOutput&) = delete;
    NavBuildOutput& operator=(const NavBuildOutput&) = delete;
    ~NavBuildOutput();  // frees tile data nobody took
};

// A build in two halves. The first bins the geometry into tiles, takes each tile's inputs and
// copies the blobs kept for them: quick, so a rebuild whose tiles all come from earlier builds
// needs no thread. The second voxelises the tiles left.
class NavBuildPlan {
public:
    NavBuildPlan();
    NavBuildPlan(NavBuildPlan&&) noexcept;
    NavBuildPlan& operator=(NavBuildPlan&&) noexcept;
    ~NavBuildPlan();
    // No tile is left for the voxeliser.
    bool Done() const;

private:
    friend class NavMeshBuilder;
    struct State;
    std::unique_ptr<State> state_;
};

class NavMeshBuilder {
public:
    // Runs a whole build from the calling thread (tiles spread over threads when `parallel`).
    static NavBuildOutput Run(const NavBuildInput& input);
    // Run in its two halves; Finish takes the input the plan was made from, unchanged.
    static NavBuildPlan Plan(const NavBuildInput& input);
    static NavBuildOutput Finish(NavBuildPlan plan, const NavBuildInput& input);
    // The tiles whose border-expanded bounds overlap a world box.
    static std::vector<NavTileCoord> TilesOverlapping(const NavMeshBuildSettings& settings, Vector3 min, Vector3 max);
    static void FreeTileData(unsigned char* data);
    // Poly flags hold one bit per area, so masks can name at most 16 areas.
    static constexpr int kMaxAreas = 16;
    // Detour packs tile and polygon indices into 32-bit references: 11 bits each, leaving 10 for
    // the salt that tells a rebuilt tile's polygons from the old ones.
    static constexpr int kMaxTiles = 2048;
    static constexpr int kMaxPolysPerTile = 2048;
};

}  // namespace engine
