/*
 * Builds the navigation mesh of a World and answers nearest-point and path queries on it. Requests
 * only raise flags and collect tiles; at the end of a frame Launch folds those pending into one
 * build, and Deliver applies its output in a later Input phase before running the callbacks. One
 * build runs at a time, so requests made meanwhile wait for the next launch. Apply records tile
 * input hashes in tileHashes_, and Launch copies them into a Changed build for comparison.
 */
#include "engine/nav/NavWorld.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavAreaTable.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"

namespace engine {

namespace {

std::unordered_map<const World*, NavWorld*>& Registry() {
    static std::unordered_map<const World*, NavWorld*> worlds;
    return worlds;
}

// Owned by the World's hooks: the last hook to go (when the World is destroyed) takes the
// navigation state with it, so nothing outlives the objects it points at.
struct Binding {
    Binding(const World* w, NavWorld* n) : world(w), nav(n) {}
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;
    const World* world;
    NavWorld* nav;
    ~Binding() {
        // The entry goes before the object, so a lookup during the teardown gets null rather than
        // a half-destroyed NavWorld.
        Registry().erase(world);
        delete nav;
    }
};

Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }
void Set(float* out, Vector3 v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

bool SameBox(Vector3 c0, Quaternion r0, Vector3 h0, Vector3 c1, Quaternion r1, Vector3 h1, float threshold) {
    // Half extents get half the allowance because they are half the size: with a threshold of 0.1
    // they may differ by 0.05, which is 0.1 in full size.
    return Vector3::Distance(c0, c1) <= threshold && Quaternion::Angle(r0, r1) < 0.5f &&
           Vector3::Distance(h0, h1) <= threshold * 0.5f;
}

}  // namespace

// --- Life -------------------------------------------------------------------------------------

NavWorld* NavWorld::Of(const World* world) {
    auto& r = Registry();
    auto it = r.find(world);
    return it == r.end() ? nullptr : it->second;
}

NavWorld& NavWorld::For(World& world) {
    if (NavWorld* n = Of(&world)) return *n;
    auto* nav = new NavWorld(world);
    Registry()[&world] = nav;
    auto binding = std::make_shared<Binding>(&world, nav);
    world.AddHook(FramePhase::Input, [binding] { binding->nav->OnInput(); });
    world.AddHook(FramePhase::BeforeUpdate, [binding] { binding->nav->OnBeforeUpdate(); });
    world.AddHook(FramePhase::EndOfFrame, [binding] { binding->nav->OnEndOfFrame(); });
    return *nav;
}

NavWorld* NavWorld::Current() {
    World* w = World::Current();
    return w ? &For(*w) : nullptr;
}

NavWorld::NavWorld(World& world) : world_(world), crowd_(std::make_unique<NavCrowd>(*this)) {}

NavWorld::~NavWorld() {
    // The worker writes into the Running object and reads the tile cache, so it must end before
    // either is freed.
    if (running_ && running_->thread.joinable()) running_->thread.join();
    running_.reset();
    crowd_.reset();
    DestroyMesh();
}

void NavWorld::CreateMesh(const NavMeshBuildSettings& s) {
    DestroyMesh();
    dtNavMeshParams p{};
    p.orig[0] = p.orig[1] = p.orig[2] = 0;
    p.tileWidth = p.tileHeight = s.TileWorldSize();
    p.maxTiles = NavMeshBuilder::kMaxTiles;
    p.maxPolys = NavMeshBuilder::kMaxPolysPerTile;
    mesh_ = dtAllocNavMesh();
    query_ = dtAllocNavMeshQuery();
    if (!mesh_ || !query_ || dtStatusFailed(mesh_->init(&p)) || dtStatusFailed(query_->init(mesh_, 8192))) {
        Log::Error("NavMesh: could not create the navigation mesh");
        DestroyMesh();
        return;
    }
    meshSettings_ = s;
    tileHashes_.clear();
    tileCache_.Clear();
}

void NavWorld::DestroyMesh() {
    if (query_) dtFreeNavMeshQuery(query_);
    if (mesh_) dtFreeNavMesh(mesh_);
    query_ = nullptr;
    mesh_ = nullptr;
}

void NavWorld::SetSettings(const NavMeshBuildSettings& s) {
    NavMeshBuildSettings clean = s;
    if (!clean.Sanitise()) Log::Warning("NavMesh: build settings out of range were clamped");
    // Comparing the clamped copy means out-of-range values that clamp to the current settings
    // change nothing. A real change queues no build by itself; it makes the next one a full build.
    if (clean == settings_) return;
    settings_ = clean;
    settingsChanged_ = true;
}

Vector3 NavWorld::PlacementExtents() const {
    // Half extents for findNearestPoly: at least 2 each way, growing once the agent's radius
    // passes 0.5 or its height passes 2. A radius of 0.75 gives 3 sideways.
    const float r = std::max(2.0f, settings_.agentRadius * 4.0f);
    return {r, std::max(2.0f, settings_.agentHeight), r};
}

// --- Requests ---------------------------------------------------------------------------------

NavBuildHandle NavWorld::Request(NavBuildInput::Scope scope, const Bounds* region, std::function<void()> done) {
    auto state = std::make_shared<NavBuildHandle::State>();
    pending_.push_back({state, std::move(done)});
    switch (scope) {
        case NavBuildInput::Scope::All: pendingAll_ = true; break;
        case NavBuildInput::Scope::Changed: pendingChanged_ = true; break;
        case NavBuildInput::Scope::Tiles:
            if (region) {
                // The coordinates hold for the settings of this moment. If those change before the
                // launch, the build becomes a full one and the list is not used.
                auto tiles = NavMeshBuilder::TilesOverlapping(settings_, region->Min(), region->Max());
                if (tiles.empty()) Log::Warning("NavMesh: the region to rebuild covers no tile");
                pendingTiles_.insert(pendingTiles_.end(), tiles.begin(), tiles.end());
            }
            break;
    }
    return NavBuildHandle(state);
}

int NavWorld::AddBuiltListener(std::function<void(const NavBuildReport&)> fn) {
    listeners_.emplace_back(nextListener_, std::move(fn));
    return nextListener_++;
}

void NavWorld::RemoveBuiltListener(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [id](const auto& l) { return l.first == id; }),
                     listeners_.end());
}

int NavWorld::PolygonCount() const {
    if (!mesh_) return 0;
    // The const pointer selects Detour's public getTile; the non-const overload is private. Slots
    // without a tile have a null header.
    const dtNavMesh* m = mesh_;
    int n = 0;
    for (int i = 0; i < m->getMaxTiles(); ++i) {
        const dtMeshTile* t = m->getTile(i);
        if (t && t->header) n += t->header->polyCount;
    }
    return n;
}

int NavWorld::TileCount() const {
    if (!mesh_) return 0;
    const dtNavMesh* m = mesh_;
    int n = 0;
    for (int i = 0; i < m->getMaxTiles(); ++i) {
        const dtMeshTile* t = m->getTile(i);
        if (t && t->header) ++n;
    }
    return n;
}

// Detour's tile reference carries a salt that advances when a tile is removed, so a replacement in
// the same slot gets a different value.
uint64_t NavWorld::TileStamp(int x, int z) const { return mesh_ ? mesh_->getTileRefAt(x, z, 0) : 0; }

// --- Registries -------------------------------------------------------------------------------

void NavWorld::AddSource(NavMeshSource* s) {
    if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void NavWorld::RemoveSource(NavMeshSource* s) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), s), sources_.end());
}

void NavWorld::AddObstacle(NavMeshObstacle* o) {
    if (std::find(obstacles_.begin(), obstacles_.end(), o) == obstacles_.end()) obstacles_.push_back(o);
}

void NavWorld::RemoveObstacle(NavMeshObstacle* o) {
    obstacles_.erase(std::remove(obstacles_.begin(), obstacles_.end(), o), obstacles_.end());
    // Only a carving obstacle leaves a hole to fill in. With the flag cleared, it counts as
    // changed again if it is added back with carve set.
    if (o->carving_) {
        o->carving_ = false;
        ObstacleChanged();
    }
}

void NavWorld::ObstacleChanged() {
    // Before the first build there is nothing to patch: that build takes the obstacle as it is.
    if (!mesh_ && !running_) return;
    // A build already running took its snapshot earlier and misses this change; the request waits
    // and is launched after that build is delivered.
    Request(NavBuildInput::Scope::Changed, nullptr, {});
}

// --- Frame hooks ------------------------------------------------------------------------------

void NavWorld::OnInput() { Deliver(); }

void NavWorld::OnBeforeUpdate() {
    if (mesh_) crowd_->Step(world_.DeltaTime());
}

void NavWorld::OnEndOfFrame() {
    for (NavMeshObstacle* o : obstacles_) {
        Vector3 c, h;
        Quaternion r;
        o->GetWorldBox(c, r, h);
        const bool want = o->carve;
        // The comparison is with the box last recorded for carving, not last frame's, so slow
        // drift adds up: at 0.04 a frame and a moveThreshold of 0.1, the third frame, at 0.12,
        // triggers a rebuild.
        const bool changed =
            want != o->carving_ || (want && !SameBox(c, r, h, o->carvedCenter_, o->carvedRotation_,
                                                     o->carvedHalfExtents_, std::max(0.0f, o->moveThreshold)));
        if (!changed) continue;
        o->carving_ = want;
        o->carvedCenter_ = c;
        o->carvedRotation_ = r;
        o->carvedHalfExtents_ = h;
        ObstacleChanged();
    }
    // Launching after the loop lets Gather read the boxes just recorded.
    Launch();
}

int NavWorld::Gather(NavBuildInput& in) {
    int count = 0;
    for (NavMeshSource* s : sources_)
        if (s->AppendTo(in.geometry)) ++count;
    for (NavMeshObstacle* o : obstacles_) {
        if (!o->carving_) continue;
        in.carves.push_back(NavCarveVolume::FromBox(o->carvedCenter_, o->carvedRotation_, o->carvedHalfExtents_));
    }
    return count;
}

void NavWorld::Launch() {
    if (running_ || pending_.empty()) return;
    auto run = std::make_unique<Running>();
    NavBuildInput& in = run->input;
    in.settings = settings_;
    const bool gridChanged = mesh_ && !settings_.SameGrid(meshSettings_);
    // Without a mesh, or after a change of settings, the build covers everything whatever was
    // asked for. Otherwise Changed outranks Tiles and takes in the requested tiles.
    if (pendingAll_ || settingsChanged_ || gridChanged || !mesh_) {
        in.scope = NavBuildInput::Scope::All;
    } else if (pendingChanged_) {
        in.scope = NavBuildInput::Scope::Changed;
        in.previous = tileHashes_;
        // Tiles asked for by region are rebuilt even when their inputs look the same.
        for (const NavTileCoord& c : pendingTiles_) in.previous.erase(c.Key());
    } else {
        in.scope = NavBuildInput::Scope::Tiles;
        in.tiles = pendingTiles_;
    }
    run->sources = Gather(in);
    // The build reads the cache in place. Apply is what adds to it, and runs only once the worker
    // has been joined.
    in.cache = &tileCache_;
    run->requests = std::move(pending_);
    pending_.clear();
    pendingAll_ = pendingChanged_ = settingsChanged_ = false;
    pendingTiles_.clear();
    run->delivery = NavMesh::Delivery();
    // Launched on frame 100 with DeliveryFrames() at 3, the build is due on frame 104; a negative
    // value counts as 0 and gives 101.
    run->deliverFrame = world_.FrameCount() + 1 + std::max(0, NavMesh::DeliveryFrames());
    // Moving the unique_ptr leaves the object where it is, so r and in stay valid; Deliver joins
    // the thread before freeing it.
    Running* r = run.get();
    running_ = std::move(run);
    // A rebuild is planned here: when every tile it touches comes from an earlier build it is
    // finished at once, without a thread to start and wait for. It is still delivered as the
    // delivery setting says. A full build goes to the thread whole.
    const bool planned = in.scope != NavBuildInput::Scope::All;
    NavBuildPlan plan;
    if (planned) {
        plan = NavMeshBuilder::Plan(in);
        if (plan.Done()) {
            r->output = NavMeshBuilder::Finish(std::move(plan), in);
            r->finished.store(true, std::memory_order_release);
            return;
        }
    }
    r->thread = std::thread([r, planned, plan = std::move(plan)]() mutable {
        r->output = planned ? NavMeshBuilder::Finish(std::move(plan), r->input) : NavMeshBuilder::Run(r->input);
        // The release store pairs with the acquire load in Deliver, which makes the finished
        // output visible to the main thread.
        r->finished.store(true, std::memory_order_release);
    });
}

void NavWorld::Deliver() {
    if (!running_) return;
    if (running_->delivery == NavBuildDelivery::FixedFrames) {
        if (world_.FrameCount() < running_->deliverFrame) return;
    } else if (!running_->finished.load(std::memory_order_acquire)) {
        return;
    }
    // With FixedFrames this can block until the worker is done, which keeps the delivery frame the
    // same however long the build takes. A build finished in Launch has no thread to join.
    if (running_->thread.joinable()) running_->thread.join();
    // Emptying running_ first lets callbacks see no build in progress; what they request is
    // launched by OnEndOfFrame.
    std::unique_ptr<Running> done = std::move(running_);
    for (const std::string& w : done->output.warnings) Log::WarningF("NavMesh: {}", w);
    // These are the settings the build was launched with; settings_ may have changed since. Apply
    // also resets last_, so the fields below are filled in after it.
    const bool replaced = Apply(done->output, done->input.settings);
    ++builds_;
    last_.build = builds_;
    last_.polygons = PolygonCount();
    last_.tiles = TileCount();
    if (last_.polygons == 0) {
        if (done->sources == 0) {
            Log::Warning("NavMesh: no navigation sources are loaded; the navigation mesh is empty");
        } else {
            Log::WarningF(
                "NavMesh: the geometry of {} navigation source(s) has no walkable area; the navigation mesh is empty",
                done->sources);
        }
    }
    crowd_->OnMeshChanged(replaced);
    for (PendingRequest& req : done->requests) {
        req.state->done = true;
        if (req.done) req.done();
    }
    // Iterating over a copy lets a listener add or remove listeners without invalidating the loop.
    // One removed during it is still called this time.
    auto listeners = listeners_;
    for (auto& [id, fn] : listeners)
        if (fn) fn(last_);
}

bool NavWorld::Apply(NavBuildOutput& out, const NavMeshBuildSettings& settings) {
    bool replaced = false;
    if (!mesh_ || !settings.SameGrid(meshSettings_)) {
        CreateMesh(settings);
        replaced = true;
    }
    meshSettings_ = settings;
    last_ = NavBuildReport{};
    if (!mesh_) return replaced;
    std::unordered_set<int64_t> listed;
    for (NavTileResult& t : out.tiles) {
        // Unchanged tiles are listed too, or the dropOthers pass below would remove them.
        listed.insert(t.coord.Key());
        if (t.unchanged) {
            ++last_.tilesUnchanged;
            continue;
        }
        tileCache_.Keep(t);
        const dtTileRef old = mesh_->getTileRefAt(t.coord.x, t.coord.z, 0);
        // addTile fails on an occupied location, so the old tile has to go first.
        if (old) mesh_->removeTile(old, nullptr, nullptr);
        if (t.data) {
            if (dtStatusFailed(mesh_->addTile(t.data, t.dataSize, DT_TILE_FREE_DATA, 0, nullptr))) {
                Log::WarningF("NavMesh: tile ({}, {}) could not be added", t.coord.x, t.coord.z);
                // Detour takes ownership only when addTile succeeds, so the blob is still ours to
                // free.
                NavMeshBuilder::FreeTileData(t.data);
            } else {
                ++last_.tilesBuilt;
                if (t.fromCache) ++last_.tilesReused;
            }
            t.data = nullptr;  // the mesh owns it now
        } else if (old) {
            ++last_.tilesRemoved;
        }
        // A tile with an error keeps no hash, so the next Changed build has nothing to match and
        // builds it again.
        if (t.error.empty()) tileHashes_[t.coord.Key()] = t.inputHash;
        else tileHashes_.erase(t.coord.Key());
    }
    if (out.dropOthers) {
        std::vector<dtTileRef> drop;
        const dtNavMesh* m = mesh_;
        for (int i = 0; i < m->getMaxTiles(); ++i) {
            const dtMeshTile* tile = m->getTile(i);
            if (!tile || !tile->header) continue;
            // Detour calls the second grid axis y; here it is the world's z.
            if (!listed.count(NavTileCoord{tile->header->x, tile->header->y}.Key()))
                drop.push_back(m->getTileRef(tile));
        }
        for (dtTileRef ref : drop) {
            mesh_->removeTile(ref, nullptr, nullptr);
            ++last_.tilesRemoved;
        }
        // Hashes of dropped tiles go too. If one stayed and the same inputs came back, the tile
        // would be taken as unchanged although the mesh no longer has it.
        for (auto it = tileHashes_.begin(); it != tileHashes_.end();) {
            if (!listed.count(it->first)) it = tileHashes_.erase(it);
            else ++it;
        }
    }
    return replaced;
}

// --- Queries ----------------------------------------------------------------------------------

void NavWorld::MakeFilter(int areaMask, dtQueryFilter& f) {
    // Detour's flags are 16 bits wide, so mask bits above 15 are dropped; an areaMask of -1
    // becomes 0xffff.
    f.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xffffu));
    f.setExcludeFlags(0);
    for (int a = 0; a < NavMeshBuilder::kMaxAreas; ++a) f.setAreaCost(a, NavAreaTable::Cost(a));
}

uint32_t NavWorld::AreaCostVersion() { return NavAreaTable::CostVersion(); }

bool NavWorld::SamplePosition(Vector3 position, float maxDistance, int areaMask, NavMeshHit& hit) const {
    hit = NavMeshHit{};
    // Written as a negated >=, the distance test also rejects NaN, which a plain < 0 would let
    // through.
    if (!query_ || !(maxDistance >= 0) || !std::isfinite(position.x) || !std::isfinite(position.y) ||
        !std::isfinite(position.z))
        return false;
    dtQueryFilter filter;
    MakeFilter(areaMask, filter);
    // The cap keeps the search box finite when maxDistance is infinite.
    const float d = std::min(maxDistance, 1e4f);
    float center[3], extents[3] = {d, d, d}, nearest[3];
    Set(center, position);
    dtPolyRef ref = 0;
    query_->findNearestPoly(center, extents, &filter, &ref, nearest);
    if (!ref) return false;
    const float dist = Vector3::Distance(position, V(nearest));
    // The search box is a cube, so its corners reach beyond maxDistance: with 1, a point offset by
    // 0.9 on two axes is found but lies 1.27 away.
    if (dist > maxDistance) return false;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh_->getTileAndPolyByRef(ref, &tile, &poly))) return false;
    hit.position = V(nearest);
    hit.distance = dist;
    hit.mask = 1 << poly->getArea();
    hit.hit = true;
    return true;
}

// Snaps both ends to the mesh, finds the corridor of polygons between them and pulls it tight into
// corners. Fails when either end has no polygon within PlacementExtents.
bool NavWorld::CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path) const {
    path.Clear();
    if (!query_) return false;
    dtQueryFilter filter;
    MakeFilter(areaMask, filter);
    float a[3], b[3], ext[3], na[3], nb[3];
    Set(a, from);
    Set(b, to);
    Set(ext, PlacementExtents());
    dtPolyRef ra = 0, rb = 0;
    query_->findNearestPoly(a, ext, &filter, &ra, na);
    query_->findNearestPoly(b, ext, &filter, &rb, nb);
    if (!ra || !rb) return false;
    constexpr int kMax = 1024;
    std::vector<dtPolyRef> polys(kMax);
    int n = 0;
    query_->findPath(ra, rb, na, nb, &filter, polys.data(), &n, kMax);
    if (n <= 0) return false;
    float end[3];
    dtVcopy(end, nb);
    // For an unreachable goal Detour returns the corridor to the polygon nearest it, and one
    // longer than kMax is cut off. Either way the path then ends at the last polygon's closest
    // point to the goal.
    const bool partial = polys[static_cast<size_t>(n - 1)] != rb;
    if (partial) query_->closestPointOnPoly(polys[static_cast<size_t>(n - 1)], nb, end, nullptr);
    std::vector<float> pts(kMax * 3);
    int count = 0;
    if (dtStatusFailed(query_->findStraightPath(na, end, polys.data(), n, pts.data(), nullptr, nullptr, &count, kMax)))
        return false;
    for (int i = 0; i < count; ++i) path.corners.push_back(V(&pts[static_cast<size_t>(i) * 3]));
    path.status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    return count > 0;
}

}  // namespace engine
