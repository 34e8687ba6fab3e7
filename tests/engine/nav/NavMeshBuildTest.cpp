/*
 * Builds navigation meshes from boxes, planes, colliders and scene files and checks the result
 * through queries, build reports and the raw bytes of the tiles. Most tests go through the world:
 * sources are added, a build is requested and the world is stepped until it lands, after which
 * areas and paths are sampled. The last builder tests call NavMeshBuilder directly with one input
 * and compare runs that use threads, cached tiles or kept voxels with a plain run. The rule behind
 * those is that a shortcut may save work but may not change a single byte of a tile.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/EngineModules.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/jobs/Jobs.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavRegistration.h"
#include "engine/nav/NavWorld.h"
#include "engine/reflect/ComponentRegistry.h"
#include "tests/engine/nav/NavTestWorld.h"

using namespace engine;
using namespace nav_test;

namespace {

class NavMeshBuildTest : public nav_test::NavTest {
protected:
    // The mesh floats up to a cell height above the floor it was voxelised from.
    int AreaAt(Vector3 p, float maxDistance = 0.3f) {
        // Returns the area id of the nearest mesh within the distance, or -1 when there is none.
        // The short default keeps a hole from being answered by the mesh around it.
        NavMeshHit hit;
        return NavMesh::SamplePosition(p, maxDistance, NavAreas::AllAreas, hit) ? hit.Area() : -1;
    }
};

TEST_F(NavMeshBuildTest, PathGoesAroundAnObstacle) {
    AddFloor(world, "Quay", {0, 0, 0}, 30, 30);
    AddBox(world, "Crates", {0, 1, 0}, {1, 2, 12}, NavAreas::NotWalkable);
    BuildNow();
    EXPECT_GT(NavMesh::PolygonCount(), 0);

    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, NavAreas::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    // A straight line has two corners, so a path that bends round the wall needs at least three.
    ASSERT_GE(path.corners.size(), 3u);
    // Around an end of the 12 m wall: at least twice the hypotenuse to its corner.
    EXPECT_GT(path.Length(), 2.0f * std::sqrt(6.0f * 6.0f + 6.0f * 6.0f) - 0.5f);
    // No stretch of the path cuts through the wall, nor closer than most of the agent radius.
    for (size_t i = 1; i < path.corners.size(); ++i)
        for (int k = 0; k <= 20; ++k) {
            // Each stretch is checked at 21 points, ends included, since two good corners could
            // still be joined by a line through the wall.
            Vector3 p = Vector3::Lerp(path.corners[i - 1], path.corners[i], static_cast<float>(k) / 20.0f);
            EXPECT_FALSE(std::fabs(p.x) < 0.5f + 0.4f && std::fabs(p.z) < 6.0f + 0.4f) << p.x << ", " << p.z;
        }
    EXPECT_EQ(AreaAt({0, 2, 0}, 0.5f), -1);  // the top of the wall is no floor
}

TEST_F(NavMeshBuildTest, OverlappingAreasTakeTheHigherIdAndNotWalkableAlwaysWins) {
    NavMesh::SetAreaName(kWater, "Water");
    AddFloor(world, "Quay", {0, 0, 0}, 30, 30);
    AddFloor(world, "Harbour water", {-8, 0, 0}, 8, 30, kWater);
    AddFloor(world, "Roped off", {8, 0, 0}, 8, 8, NavAreas::NotWalkable);
    BuildNow();
    EXPECT_EQ(NavMesh::GetAreaFromName("Water"), kWater);
    EXPECT_EQ(NavMesh::GetAreaFromName("Not Walkable"), NavAreas::NotWalkable);
    EXPECT_EQ(NavMesh::GetAreaFromName("Lava"), -1);

    // One sample on plain floor, one where water overlaps the floor, and one in the middle of the
    // blocked patch, whose edge is 4 away and so out of reach of the short search.
    EXPECT_EQ(AreaAt({0, 0, 0}), NavAreas::Walkable);
    EXPECT_EQ(AreaAt({-8, 0, 5}), kWater);
    EXPECT_EQ(AreaAt({8, 0, 0}), -1);
    NavMeshHit hit;
    // The flight check of the player: water within 1.25 units, asked by mask.
    EXPECT_TRUE(NavMesh::SamplePosition({-4.5f, 0, 5}, 1.25f, 1 << kWater, hit));
    // The water spans x from -12 to -4, so -4.5 lies on it. From x = -1 it is 3 away, beyond the
    // 1.25 allowed.
    EXPECT_EQ(hit.mask, 1 << kWater);
    EXPECT_FALSE(NavMesh::SamplePosition({-1, 0, 5}, 1.25f, 1 << kWater, hit));
    // The sample stands in the water 4 from the nearest floor, so asking for floor alone within
    // 0.5 finds nothing.
    EXPECT_FALSE(NavMesh::SamplePosition({-8, 0, 5}, 0.5f, 1 << NavAreas::Walkable, hit));
}

TEST_F(NavMeshBuildTest, BuildsLandOnFixedFramesAndRequestsMadeDuringOneCoalesce) {
    NavMesh::SetDelivery(NavBuildDelivery::FixedFrames, 2);
    AddFloor(world, "Quay", {0, 0, 0}, 20, 20);
    std::vector<std::pair<char, int64_t>> fired;
    // The letter is captured by value because the outer lambda's parameter is gone by the time a
    // build lands; the rest is captured by reference and outlives the stepping.
    auto note = [&](char c) { return [&, c] { fired.emplace_back(c, world.FrameCount()); }; };
    std::vector<int64_t> built;
    NavMesh::AddBuiltListener([&](const NavBuildReport&) { built.push_back(world.FrameCount()); });

    NavBuildHandle a = NavMesh::Build(note('a'));  // starts at the end of frame 1, lands at frame 4
    world.StepFrames(2, kDt);
    // Two frames in, the first build has started but can't have landed, so the requests that
    // follow are made in the middle of it.
    EXPECT_TRUE(NavMesh::IsBuilding());
    NavBuildHandle b = NavMesh::Update(note('b'));  // the running build started before these
    NavBuildHandle c = NavMesh::Update(note('c'));
    // This is frame 3, one before the landing: no callback has fired and there is still no mesh to
    // query.
    world.Step(kDt);
    EXPECT_TRUE(fired.empty());
    EXPECT_FALSE(NavMesh::IsBuilt());
    world.Step(kDt);
    EXPECT_EQ(fired, (std::vector<std::pair<char, int64_t>>{{'a', 4}}));
    EXPECT_TRUE(a.IsDone());
    // The second request isn't done with the first build, which may have read the scene before the
    // changes that request is about.
    EXPECT_FALSE(b.IsDone());
    world.StepFrames(3, kDt);  // one build for both, started at the end of frame 4
    EXPECT_EQ(fired, (std::vector<std::pair<char, int64_t>>{{'a', 4}, {'b', 7}, {'c', 7}}));
    EXPECT_EQ(built, (std::vector<int64_t>{4, 7}));
    // Three requests end in two builds, and the listener ran once for each build, not once for
    // each request.
    EXPECT_EQ(NavMesh::BuildCount(), 2);
    EXPECT_TRUE(c.IsDone());
    // Nothing changed in between: the second build kept every tile.
    EXPECT_EQ(NavMesh::LastBuild().tilesBuilt, 0);
    EXPECT_EQ(NavMesh::LastBuild().tilesUnchanged, NavMesh::TileCount());
}

// A layout that comes back (a crate taken away again) takes the tile built for it before
// instead of voxelising it again; a new layout is built.
TEST_F(NavMeshBuildTest, ALayoutThatComesBackReusesItsEarlierTile) {
    NavMeshBuildSettings s;
    s.tileSize = 40;  // 10 m tiles
    NavMesh::SetBuildSettings(s);
    AddFloor(world, "Quay", {0, 0, 0}, 40, 40);
    BuildNow();
    const int polygons = NavMesh::PolygonCount();
    // Asks for an update and steps the two frames it needs to land, so the returned report is that
    // of this update.
    auto update = [&] {
        NavMesh::Update();
        world.StepFrames(2, kDt);
        return NavMesh::LastBuild();
    };

    // The crate stands at the centre of the tile that spans -20 to -10 on both axes, away from its
    // borders, so just one tile is affected.
    NavMeshSource* crate = AddBox(world, "Crate", {-15, 0.5f, -15}, {1, 1, 1}, NavAreas::NotWalkable);
    NavBuildReport r = update();
    EXPECT_EQ(r.tilesBuilt, 1);
    EXPECT_EQ(r.tilesReused, 0);
    const int withCrate = NavMesh::PolygonCount();
    EXPECT_EQ(AreaAt({-15, 0, -15}), -1);

    crate->GetGameObject()->SetActive(false);
    r = update();
    // A tile taken from the kept ones still counts as built, because it replaces the tile in use;
    // tilesReused tells how many of those needed no voxelising.
    EXPECT_EQ(r.tilesBuilt, 1);
    EXPECT_EQ(r.tilesReused, 1);
    EXPECT_EQ(NavMesh::PolygonCount(), polygons);
    EXPECT_EQ(AreaAt({-15, 0, -15}), NavAreas::Walkable);

    crate->GetGameObject()->SetActive(true);
    EXPECT_EQ(update().tilesReused, 1);
    // The same polygon count as when the crate first stood there shows that the tile for the right
    // layout was taken, not just any earlier one.
    EXPECT_EQ(NavMesh::PolygonCount(), withCrate);
    EXPECT_EQ(AreaAt({-15, 0, -15}), -1);

    // Somewhere new: built, not taken from what was kept.
    crate->GetTransform()->SetPosition({-13, 0.5f, -15});
    // From x = -15 to -13 the crate stays in the same tile, so the count of built tiles is 1 as
    // before, but this layout has not been seen yet.
    r = update();
    EXPECT_EQ(r.tilesBuilt, 1);
    EXPECT_EQ(r.tilesReused, 0);
}

TEST_F(NavMeshBuildTest, RebuildingARegionReplacesOnlyItsTiles) {
    NavMeshBuildSettings s;
    s.tileSize = 40;  // 10 m tiles: a 40 x 40 quay is 4 x 4 of them
    NavMesh::SetBuildSettings(s);
    AddFloor(world, "Quay", {0, 0, 0}, 40, 40);
    BuildNow();
    ASSERT_EQ(NavMesh::TileCount(), 16);
    NavWorld& nav = NavWorld::For(world);
    auto stamps = [&] {
        std::vector<uint64_t> out;
        // The stamps are listed row by row from tile (-2, -2), so tile (x, z) is at index (z + 2)
        // * 4 + (x + 2). Tile (0, 0) is at 2 * 4 + 2 = 10.
        for (int z = -2; z < 2; ++z)
            for (int x = -2; x < 2; ++x) out.push_back(nav.TileStamp(x, z));
        return out;
    };
    const std::vector<uint64_t> before = stamps();

    // The region lies inside the tile from 0 to 10. Nothing in the scene has changed, yet a region
    // update rebuilds its tiles, which the new stamp shows.
    NavMesh::UpdateRegion(Bounds({5, 0, 5}, {1, 1, 1}));
    world.StepFrames(2, kDt);
    EXPECT_EQ(NavMesh::LastBuild().tilesBuilt, 1);
    std::vector<uint64_t> after = stamps();
    for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i] != before[i], i == 10u) << i;  // tile (0, 0)

    // A crate appears in one corner: an update rebuilds just the tile under it.
    NavMeshSource* crate = AddBox(world, "Crate", {-15, 0.5f, -15}, {1, 1, 1}, NavAreas::NotWalkable);
    NavMesh::Update();
    world.StepFrames(2, kDt);
    EXPECT_EQ(NavMesh::LastBuild().tilesBuilt, 1);
    EXPECT_GE(NavMesh::LastBuild().tilesUnchanged, 15);
    after = stamps();
    EXPECT_NE(after[0], before[0]);
    // Tile 10 still differs because the stamps are compared with those from before the region
    // update; the crate itself changed tile 0.
    for (size_t i = 1; i < after.size(); ++i) EXPECT_EQ(after[i] != before[i], i == 10u) << i;
    EXPECT_EQ(AreaAt({-15, 0, -15}), -1);

    // Moved across a tile border: both tiles, nothing else.
    crate->GetTransform()->SetPosition({-10, 0.5f, -15});
    NavMesh::Update();
    world.StepFrames(2, kDt);
    EXPECT_EQ(NavMesh::LastBuild().tilesBuilt, 2);
    EXPECT_EQ(AreaAt({-15, 0, -15}), NavAreas::Walkable);

    // Left out by a modifier: the tiles come back as they were.
    crate->GetGameObject()->AddComponent<NavMeshModifier>()->ignoreFromBuild = true;
    NavMesh::Update();
    world.StepFrames(2, kDt);
    // Ignoring the crate changes what both tiles under it are made from, so both are replaced
    // although nothing has moved.
    EXPECT_EQ(NavMesh::LastBuild().tilesBuilt, 2);
    EXPECT_EQ(AreaAt({-10, 0, -15}), NavAreas::Walkable);
}

TEST_F(NavMeshBuildTest, GeometryWithoutWalkableAreaGivesAnEmptyMeshAndALog) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each case fills a world of its own with something that can't be walked on and names the
    // warning expected for it.
    struct Case {
        const char* name;
        std::function<void(World&)> make;
        const char* warning;
    } cases[] = {
        {"nothing", [](World&) {}, "NavMesh: no navigation sources are loaded; the navigation mesh is empty"},
        {"only blocked",
         [](World& w) {
             AddFloor(w, "Roped off", {0, 0, 0}, 10, 10, NavAreas::NotWalkable);
         },
         "NavMesh: the geometry of 1 navigation source(s) has no walkable area; the navigation mesh is empty"},
        {"too steep",
         [](World& w) {
             NavMeshSource* s = AddFloor(w, "Ramp", {0, 0, 0}, 10, 10);
             s->shape = NavSourceShape::Plane;
             // Tilted by 80 degrees the plane is nearly upright, far too steep to stand on.
             s->GetTransform()->SetEulerAngles({0, 0, 80});
         },
         "NavMesh: the geometry of 1 navigation source(s) has no walkable area; the navigation mesh is empty"},
        {"too small",
         [](World& w) {
             // The stool is 0.3 wide, which leaves nothing once the agent radius is taken off on
             // each side.
             AddFloor(w, "Stool", {0, 0, 0}, 0.3f, 0.3f);
         },
         "NavMesh: the geometry of 1 navigation source(s) has no walkable area; the navigation mesh is empty"},
        {"not a number",
         [nan](World& w) {
             // The floor is a box of six faces with two triangles each, and the bad position
             // spoils all 12.
             AddFloor(w, "Broken", {nan, 0, 0}, 10, 10);
         },
         "NavMesh: 12 navigation triangles were skipped: non-finite or too large coordinates"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        c.make(w);
        // Capturing starts after the scene is made and before the build, so the warning found has
        // to come from building or from the agent added later.
        LogCapture log;
        NavMesh::Build();
        w.StepFrames(2, kDt);
        // An empty mesh still counts as built. Queries on it must fail in the ordinary way, and
        // the path must be marked invalid and not merely left without corners.
        EXPECT_TRUE(NavMesh::IsBuilt());
        EXPECT_EQ(NavMesh::PolygonCount(), 0);
        EXPECT_TRUE(log.Contains(c.warning));
        NavMeshHit hit;
        NavMeshPath path;
        EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 5, NavAreas::AllAreas, hit));
        EXPECT_FALSE(NavMesh::CalculatePath({-1, 0, 0}, {1, 0, 0}, NavAreas::AllAreas, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);
        GameObject* g = w.CreateGameObject("Sailor");
        auto* agent = g->AddComponent<NavMeshAgent>();
        EXPECT_FALSE(agent->IsOnNavMesh());
        EXPECT_TRUE(log.Contains(
            "NavMeshAgent 'Sailor': no navigation mesh near (0.00, 0.00, 0.00); the agent waits off the mesh"));
        EXPECT_FALSE(agent->SetDestination({1, 0, 0}));
        w.StepFrames(3, kDt);  // the crowd steps with nothing to walk on
    }
}

TEST_F(NavMeshBuildTest, PartialPathsAndAreaCosts) {
    AddFloor(world, "West quay", {-8, 0, 0}, 12, 20);
    AddFloor(world, "East quay", {8, 0, 0}, 8, 20);  // 2 m of open water between them
    AddFloor(world, "Slipway", {8, 0, 0}, 3, 20, kWater);
    BuildNow();
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-10, 0, 0}, {10, 0, 0}, NavAreas::AllAreas, path));
    // A goal that can't be reached still gives a true result, with a path to the nearest point
    // that can be. Callers have to look at the status to tell the two apart.
    EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
    EXPECT_NEAR(path.corners.back().x, -2.5f, 0.3f);  // the west quay's edge, less the agent radius

    // Across the slipway on the east quay: straight while water costs as much as floor...
    ASSERT_TRUE(NavMesh::CalculatePath({5, 0, -9}, {11, 0, -9}, NavAreas::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    EXPECT_NEAR(path.Length(), 6.0f, 0.05f);
    // ...and still straight when dearer: the slipway spans the whole quay, there is no way round.
    NavMesh::SetAreaCost(kWater, 5);
    ASSERT_TRUE(NavMesh::CalculatePath({5, 0, -9}, {11, 0, -9}, NavAreas::AllAreas, path));
    // The length is the distance walked and isn't weighted by area cost, so it stays 6 even with
    // water five times as dear.
    EXPECT_NEAR(path.Length(), 6.0f, 0.05f);
    EXPECT_EQ(NavMesh::GetAreaCost(kWater), 5.0f);
    LogCapture log;
    // A cost below 1 is refused with a log entry instead of being clamped.
    NavMesh::SetAreaCost(kWater, 0.5f);
    EXPECT_TRUE(log.Contains("NavMesh: area cost 0.5 for area 4 refused (areas 0..15, costs from 1)"));
    NavMesh::SetAreaCost(kWater, 1);
    // Without water in the mask there is no way across at all.
    ASSERT_TRUE(NavMesh::CalculatePath({5, 0, -9}, {11, 0, -9}, 1 << NavAreas::Walkable, path));
    // The slipway cuts the east quay in two from end to end, so with floor alone the path stops at
    // its near side.
    EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
}

TEST_F(NavMeshBuildTest, CollidersAndSceneFilesBecomeSources) {
    // The component types have to be registered before loading, as the scene text refers to them
    // by name.
    RegisterEngineComponents();
    RegisterNavigationComponents();
    auto r = SceneLoader::LoadFromText(R"({"objects": [
        {"name": "Deck", "position": [0, 1, 0], "components": [
            {"type": "BoxCollider", "fields": {"size": [10, 0.5, 6], "center": [0, -0.25, 0]}},
            {"type": "NavMeshSource", "fields": {"shape": "BoxCollider"}}]},
        {"name": "Sea", "components": [
            {"type": "NavMeshSource", "fields": {"shape": "Plane", "size": [40, 1, 40], "area": 4}}]},
        {"name": "Gangway", "position": [0, 0.5, 5], "components": [
            {"type": "NavMeshSource", "fields": {"shape": "Box", "size": [2, 1, 4], "area": 0}},
            {"type": "NavMeshModifier", "fields": {"ignoreFromBuild": true}}]},
        {"name": "Sailor", "position": [0, 1, 0], "components": [
            {"type": "NavMeshAgent", "fields": {"speed": 2, "areaMask": 1, "avoidance": "High", "autoBraking": false}}]},
        {"name": "Level", "components": [
            {"type": "NavMeshSurface", "fields": {"settings": {"tileSize": 64}, "buildOnEnable": true}}]}
    ]})",
                                       "scenes/Dock.json");
    ASSERT_TRUE(r.ok) << r.error;
    // Nobody asks for a build here: the surface in the scene does so when it is enabled, and two
    // frames let it land with the tile size from the file.
    world.StepFrames(2, kDt);
    ASSERT_TRUE(NavMesh::IsBuilt());
    EXPECT_EQ(NavMesh::BuildSettings().tileSize, 64);
    // The deck's collider is centred 0.25 below y = 1 and is 0.5 high, so its top is at exactly 1.
    // The sample at (3, 2) lies within its 10 by 6 area.
    EXPECT_EQ(AreaAt({3, 1, 2}), NavAreas::Walkable);
    EXPECT_EQ(AreaAt({15, 0, 15}), kWater);
    // Without the modifier this point would be on top of the gangway, which spans z from 3 to 7 at
    // height 1. The sea is 1 below and out of reach of the search.
    EXPECT_EQ(AreaAt({0, 1, 6}, 0.3f), -1);  // the gangway is left out
    auto* agent = world.Find("Sailor")->GetComponent<NavMeshAgent>();
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_EQ(agent->avoidance, NavAvoidance::High);
    EXPECT_FALSE(agent->SetDestination({15, 0, 15}));  // the sea is not in its mask

    LogCapture log;
    auto bad = SceneLoader::LoadFromText(R"({"objects": [{"name": "X", "components": [
        {"type": "NavMeshSource", "fields": {"shape": "Sphere"}}]}]})",
                                         "scenes/Bad.json");
    // An unknown shape name fails the load, and the message leads to the exact field in the file.
    EXPECT_FALSE(bad.ok);
    EXPECT_TRUE(log.Contains(
        "scenes/Bad.json: /objects/0/components/0/fields/shape: 'Sphere' is not a member of engine::NavSourceShape"));
}

TEST_F(NavMeshBuildTest, TilesBuiltOnThePoolOrTakenFromEarlierBuildsMatchTheSingleThreadedBuild) {
    NavBuildInput in;
    in.geometry.AddBox({0, -0.5f, 0}, Quaternion::Identity(), {40, 0.5f, 40}, NavAreas::Walkable);
    // Twelve blocks are spread over the floor, each turned 15 degrees further than the last, so
    // tile borders are crossed at many angles.
    for (int i = 0; i < 12; ++i)
        in.geometry.AddBox({-30.0f + 5.0f * static_cast<float>(i), 1, static_cast<float>(i % 5) * 6.0f - 12.0f},
                           Quaternion::Euler(0, 15.0f * static_cast<float>(i), 0), {1, 1, 2}, NavAreas::NotWalkable);
    in.carves.push_back(NavCarveVolume::FromBox({10, 0, 10}, Quaternion::Euler(0, 30, 0), {2, 1, 1}));
    // The single-threaded run without a cache comes first and is the reference for both others.
    in.parallel = false;
    NavBuildOutput one = NavMeshBuilder::Run(in);
    Jobs::Init(3);
    in.parallel = true;
    NavBuildOutput pool = NavMeshBuilder::Run(in);
    NavTileCache cache;
    // Filled from the reference run, so each tile of the third run can be found in the cache. The
    // input holds just a pointer to it, so the cache has to live as long as the input is used.
    for (const NavTileResult& t : one.tiles) cache.Keep(t);
    in.cache = &cache;
    NavBuildOutput kept = NavMeshBuilder::Run(in);
    // And through the World: the build's worker thread hands the tiles to the pool.
    AddFloor(world, "Quay", {0, 0, 0}, 80, 80);
    BuildNow();
    EXPECT_EQ(NavMesh::TileCount(), 16);  // -40..40 in 32 m tiles
    Jobs::Shutdown();
    EXPECT_GT(one.polygons, 0);
    for (const NavBuildOutput* other : {&pool, &kept}) {
        ASSERT_EQ(one.tiles.size(), other->tiles.size());
        EXPECT_EQ(one.polygons, other->polygons);
        for (size_t i = 0; i < one.tiles.size(); ++i) {
            const NavTileResult& a = one.tiles[i];
            const NavTileResult& b = other->tiles[i];
            // Makes sure the third run really took its tiles from the cache; otherwise equal bytes
            // would prove nothing about it.
            EXPECT_EQ(b.fromCache, other == &kept) << i;
            ASSERT_EQ(a.dataSize, b.dataSize) << i;
            EXPECT_EQ(a.inputHash, b.inputHash);
            // The sizes were found equal above, so one length serves for both buffers. A tile
            // without mesh has no bytes to compare.
            if (a.dataSize > 0) {
                EXPECT_EQ(std::memcmp(a.data, b.data, static_cast<size_t>(a.dataSize)), 0);
            }
        }
    }
}

// Obstacles come and go over the same quay: each rebuild starts from the voxels kept for the
// tile's geometry (and carves cutting the cells of a kept layout take its blob) and must give the
// very bytes a build from nothing gives; a tile whose geometry changed is voxelised again.
TEST_F(NavMeshBuildTest, TilesRebuiltFromKeptVoxelsMatchABuildFromScratch) {
    NavBuildInput in;
    in.settings.tileSize = 40;  // 10 m tiles
    in.parallel = false;
    in.geometry.AddBox({0, -0.5f, 0}, Quaternion::Identity(), {20, 0.5f, 20}, NavAreas::Walkable);
    // The water's top is at 0.05, just above the floor's top at 0, so the two surfaces lie almost
    // on each other.
    in.geometry.AddBox({-12, -0.45f, 6}, Quaternion::Identity(), {4, 0.5f, 3}, kWater);
    in.geometry.AddBox({6, 0.15f, -6}, Quaternion::Euler(0, 20, 0), {3, 0.15f, 2}, NavAreas::Walkable);  // a step
    in.geometry.AddBox({-4, 1, -9}, Quaternion::Euler(0, 35, 0), {1, 1, 2.5f}, NavAreas::NotWalkable);
    // Kept as the unchanged base, because one case adds a crate and the next must start without
    // it.
    const NavGeometry quay = in.geometry;
    const NavCarveVolume ship = NavCarveVolume::FromBox({4, 0.5f, 4}, Quaternion::Euler(0, 10, 0), {3, 1, 1.2f});
    const NavCarveVolume stall = NavCarveVolume::FromBox({-5, 0.5f, 5}, Quaternion::Identity(), {0.8f, 1, 0.8f});
    // The builder takes half extents: 6 around 15 reaches from 9 to 21 and so covers the whole
    // tile from 10 to 20.
    const NavCarveVolume tileWide = NavCarveVolume::FromBox({15, 0.5f, 15}, Quaternion::Identity(), {6, 1, 6});
    const NavCarveVolume high = NavCarveVolume::FromBox({-5, 4, -5}, Quaternion::Identity(), {2, 1, 2});  // above heads
    auto shifted = [](NavCarveVolume v, float dx) {
        // The footprint is a flat list of x and z in turn, so a step of 2 moves the x values
        // alone. The volume is passed by value, which leaves the original in place.
        for (size_t i = 0; i < v.footprint.size(); i += 2) v.footprint[i] += dx;
        return v;
    };
    const NavCarveVolume moved = shifted(ship, 1.5f);
    // Two millimetres change the volume's numbers but not the cells it cuts, so the input differs
    // while the result must not.
    const NavCarveVolume nudged = shifted(moved, 0.002f);  // over the same cell centres

    NavTileCache cache;
    in.carves = {ship};
    NavBuildOutput first = NavMeshBuilder::Run(in);
    for (const NavTileResult& t : first.tiles) {
        // No cache was given to this first run, so no tile can start from kept voxels.
        EXPECT_FALSE(t.fromField);
        cache.Keep(t);
    }
    // The cases run in this order and share one cache, so each builds on what the earlier ones
    // left there. The volume above the agents, for example, cuts the same cells as the case where
    // everything left. Moving a case can change its expected flags.
    struct Case {
        const char* name;
        std::vector<NavCarveVolume> carves;
        bool geometryMoved;  // a crate moves too: its tiles can't start from the kept voxels
        bool sameCells;      // some tile's carves cut the cells of a layout built before
    } cases[] = {
        {"the ship moves", {moved}, false, false},
        {"a stall is put up beside it", {moved, stall}, false, false},
        {"the ship is nudged", {nudged, stall}, false, true},
        {"everything leaves", {}, false, false},
        {"a carve covers a tile", {tileWide, stall}, false, false},
        {"one above the agents cuts nothing", {high}, false, true},
        {"a crate moves under a carve", {ship, stall}, true, false},
        {"the ship comes back", {ship}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        in.geometry = quay;
        if (c.geometryMoved) in.geometry.AddBox({-3, 1, 4}, Quaternion::Identity(), {1, 1, 1}, NavAreas::NotWalkable);
        in.carves = c.carves;
        in.cache = nullptr;
        // The same input is built twice, first without the cache and then with it, so the cache is
        // the one thing that can make the results differ.
        NavBuildOutput scratch = NavMeshBuilder::Run(in);
        in.cache = &cache;
        NavBuildOutput kept = NavMeshBuilder::Run(in);
        ASSERT_EQ(scratch.tiles.size(), kept.tiles.size());
        int fromField = 0, fromCache = 0, sameCells = 0;
        for (size_t i = 0; i < kept.tiles.size(); ++i) {
            const NavTileResult& a = scratch.tiles[i];
            const NavTileResult& b = kept.tiles[i];
            SCOPED_TRACE(testing::Message() << "tile " << b.coord.x << ", " << b.coord.z);
            ASSERT_TRUE(b.error.empty()) << b.error;
            ASSERT_EQ(a.dataSize, b.dataSize);
            if (a.dataSize > 0) {
                EXPECT_EQ(std::memcmp(a.data, b.data, static_cast<size_t>(a.dataSize)), 0);
            }
            EXPECT_EQ(a.polygons, b.polygons);
            // The flags are added as 0 or 1, which counts the tiles that took each shortcut.
            fromField += b.fromField;
            fromCache += b.fromCache;
            sameCells += b.sameCells;
            if (b.sameCells) {
                // Finding that the cut cells match an earlier layout is possible only after
                // starting from the kept voxels, so the one flag implies the other.
                EXPECT_TRUE(b.fromField);
            }
            // The crate stands well inside tile (-1, 0), clear of its neighbours' borders.
            if (c.geometryMoved && b.coord == NavTileCoord{-1, 0}) {
                // The crate reaches from -4 to -2 in x and from 3 to 5 in z, and this tile spans
                // -10 to 0 and 0 to 10. Its geometry is new, so anything kept for it would be out
                // of date.
                EXPECT_FALSE(b.fromField || b.fromCache);
            }
        }
        EXPECT_GT(fromField, 0);
        EXPECT_EQ(sameCells > 0, c.sameCells);
        // Each tile starts from kept voxels or comes whole from the cache, but not both, so the
        // two counts add up to all tiles. With the crate moved, its one tile is voxelised anew and
        // makes up the difference.
        EXPECT_EQ(fromField + fromCache + (c.geometryMoved ? 1 : 0), static_cast<int>(kept.tiles.size()));
        // The results are kept after the comparison, so a case can't find its own tiles in the
        // cache but later cases can.
        for (const NavTileResult& t : kept.tiles) cache.Keep(t);
    }
}

TEST_F(NavMeshBuildTest, QueriesWithoutAMeshAnswerNothing) {
    NavMeshHit hit;
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::IsBuilt());
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 10, NavAreas::AllAreas, hit));
    // A failed query must also leave the hit marked as a miss, for callers that look at the struct
    // and not at the return value.
    EXPECT_FALSE(hit.hit);
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 0}, NavAreas::AllAreas, path));
    NavMeshBuildSettings bad;
    bad.cellSize = -1;
    // Both values are far out of range, one below and one above: a negative cell size and a tile
    // of 1048576 cells. They are brought back into range with a log entry and not refused.
    bad.tileSize = 1 << 20;
    LogCapture log;
    NavMesh::SetBuildSettings(bad);
    EXPECT_TRUE(log.Contains("NavMesh: build settings out of range were clamped"));
    EXPECT_GT(NavMesh::BuildSettings().cellSize, 0.0f);
    EXPECT_LE(NavMesh::BuildSettings().tileSize, 1024);
}

}  // namespace
