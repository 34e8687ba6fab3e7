/*
 * Turns triangles and carve volumes into packed Detour tiles, each built independently of the
 * others. Plan clamps the settings, bins the input into tiles, writes each tile's inputs out as
 * hashed bytes, and settles what it can from earlier hashes and the tile cache. Finish builds the
 * remaining tiles, on several threads if asked, and must get the same NavBuildInput as Plan,
 * because the jobs hold only indices into it. The cache can answer with a whole finished tile, or
 * with the voxels and layouts of a tile that differs only in its carves. Tile data is raw Detour
 * memory, owned by the NavBuildOutput that holds it.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <RecastAlloc.h>
#include <fmt/format.h>

#include "engine/jobs/Jobs.h"

namespace engine {

// A copy of a compact heightfield as rcBuildCompactHeightfield leaves it: cells, spans and areas;
// distances and regions come later in every build.
struct NavTileField {
    // Names and array types match rcCompactHeightfield, because CopyHeader assigns between the two
    // in both directions.
    int width = 0, height = 0, spanCount = 0;
    int walkableHeight = 0, walkableClimb = 0, borderSize = 0;
    unsigned short maxDistance = 0, maxRegions = 0;
    float bmin[3] = {}, bmax[3] = {};
    float cs = 0, ch = 0;
    // One cell per column (width x height); spans and areas run in parallel, spanCount of each.
    std::vector<rcCompactCell> cells;
    std::vector<rcCompactSpan> spans;
    std::vector<unsigned char> areas;
};

// The result of the steps after carving, together with the cell areas they started from. Areas
// with an empty blob are a valid result: a tile that had floor but ended up without polygons.
struct NavTileLayout {
    std::vector<unsigned char> areas;  // after carving; empty for a tile that had no voxels
    std::vector<unsigned char> blob;
    int polygons = 0;
};

namespace {

// Recast treats area 0 as "no floor", so game area a rasterises as a + 1; Not Walkable rasterises
// as the highest code so that it wins every merge of overlapping spans, and is cleared right after.
constexpr unsigned char kBlockCode = RC_WALKABLE_AREA;
// Must stay equal to NavAreas::NotWalkable.
constexpr int kNotWalkable = 1;

// Walkable (0) becomes 1 and Jump (2) becomes 3, while Not Walkable becomes RC_WALKABLE_AREA, 63.
// Polygonise takes the 1 off again, so the two must change together.
unsigned char CodeOfArea(int area) {
    if (area == kNotWalkable) return kBlockCode;
    return static_cast<unsigned char>(area + 1);
}

// Recast objects have to go back through their own free functions, which also release the arrays
// inside. With these deleters every early return in the pipeline does that.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
using CompactPtr = std::unique_ptr<rcCompactHeightfield, CompactDeleter>;

// The sizes and bounds, which a field and a compact heightfield name alike.
template <class From, class To>
void CopyHeader(const From& f, To& t) {
    t.width = f.width;
    t.height = f.height;
    t.spanCount = f.spanCount;
    t.walkableHeight = f.walkableHeight;
    t.walkableClimb = f.walkableClimb;
    t.borderSize = f.borderSize;
    t.maxDistance = f.maxDistance;
    t.maxRegions = f.maxRegions;
    std::memcpy(t.bmin, f.bmin, sizeof(t.bmin));
    std::memcpy(t.bmax, f.bmax, sizeof(t.bmax));
    t.cs = f.cs;
    t.ch = f.ch;
}

// Has to be taken before carving: carving overwrites areas and partitioning writes region ids into
// the spans, and the copy must serve tiles with other carves.
std::shared_ptr<const NavTileField> Snapshot(const rcCompactHeightfield& chf) {
    auto f = std::make_shared<NavTileField>();
    CopyHeader(chf, *f);
    f->cells.assign(chf.cells, chf.cells + static_cast<size_t>(chf.width) * static_cast<size_t>(chf.height));
    f->spans.assign(chf.spans, chf.spans + chf.spanCount);
    f->areas.assign(chf.areas, chf.areas + chf.spanCount);
    return f;
}

// Uses rcAlloc because rcFreeCompactHeightfield hands these arrays to rcFree. At least one element
// is requested, so an empty vector still gives a pointer and null means only that memory ran out.
template <class T>
T* CopyForRecast(const std::vector<T>& v) {
    auto* p = static_cast<T*>(rcAlloc(sizeof(T) * std::max<size_t>(v.size(), 1), RC_ALLOC_PERM));
    if (p && !v.empty()) std::memcpy(p, v.data(), sizeof(T) * v.size());
    return p;
}

// A compact heightfield Recast can carve and free, equal to the one the field was taken of.
CompactPtr Restore(const NavTileField& f) {
    CompactPtr chf(rcAllocCompactHeightfield());
    if (!chf) return chf;
    // The distance array stays null, as allocated; rcBuildDistanceField creates it later.
    CopyHeader(f, *chf);
    chf->cells = CopyForRecast(f.cells);
    chf->spans = CopyForRecast(f.spans);
    chf->areas = CopyForRecast(f.areas);
    // One failed array voids the whole copy, and the deleter frees whichever arrays did get
    // allocated.
    if (!chf->cells || !chf->spans || !chf->areas) chf.reset();
    return chf;
}

// Into `out`: a fresh copy (dtAlloc'd, as a build makes it) of a kept blob. False when out of memory.
bool CopyBlob(const NavTileLayout& kept, NavTileResult& out) {
    // Cleared first, so a failure leaves no stale pointer behind. An empty blob succeeds with null
    // data: the tile is known to have no polygons.
    out.data = nullptr;
    out.dataSize = 0;
    if (!kept.blob.empty()) {
        out.data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(kept.blob.size()), DT_ALLOC_PERM));
        if (!out.data) return false;
        std::memcpy(out.data, kept.blob.data(), kept.blob.size());
        out.dataSize = static_cast<int>(kept.blob.size());
    }
    out.polygons = kept.polygons;
    return true;
}

// Eight bytes a step: every step is a bijection of the state, so inputs of one length that
// differ in a single word never meet. The length goes in last.
uint64_t HashBytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    // Each step can be undone: xor with w, multiplication by an odd number modulo 2^64, and xor
    // with the value's own right shift. That is what makes it a bijection.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t w) {
        h = (h ^ w) * 0x9e3779b97f4a7c15ull;
        h ^= h >> 29;
    };
    size_t i = 0;
    // Loads through memcpy, since the bytes may lie at any alignment. Of 20 bytes, two words are
    // mixed here and the last four go into the tail.
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, b + i, 8);
        mix(w);
    }
    // The tail is padded with zeros, so eight bytes and the same eight followed by a zero byte mix
    // alike up to here; only the length, 8 against 9, tells them apart.
    uint64_t tail = 0;
    std::memcpy(&tail, b + i, n - i);
    mix(tail);
    mix(n);
    return h;
}

// Tiles built at once when the build brings its own threads (the job pool's workers otherwise).
constexpr int kMaxBuilders = 8;

// The margin voxelised around a tile so that erosion at its edge sees the walls and drops beyond
// it. At the defaults 0.5 / 0.25 gives 2 cells, plus 3 makes 5, or 1.25 m.
int BorderCells(const NavMeshBuildSettings& s) { return static_cast<int>(std::ceil(s.agentRadius / s.cellSize)) + 3; }

// Both ends are inclusive: {0, 0, 0, 0} is one tile and {0, 0, -1, -1} is none. Count multiplies
// in 64 bits, because a wide range holds more tiles than an int can count.
struct TileRange {
    int x0, z0, x1, z1;
    int64_t Count() const { return static_cast<int64_t>(x1 - x0 + 1) * (z1 - z0 + 1); }
};

// floor() of a value within +-1e8, without a call into libm (tiles are binned per triangle).
int FloorToInt(float v) {
    // The cast truncates toward zero, so negative fractions need a step down: -0.5 casts to 0,
    // which is above -0.5, and gives -1. -2.0 casts to -2 and stays.
    const int i = static_cast<int>(v);
    return static_cast<float>(i) > v ? i - 1 : i;
}

TileRange RangeOf(const NavMeshBuildSettings& s, float minX, float minZ, float maxX, float maxZ,
                  bool withBorder = true) {
    // At the defaults a tile is 32 m wide and the border 1.25 m. A box from x = 31 to 31.5 lies in
    // tile 0 alone without the border; with it the upper end is 32.75, and tile 1 is included.
    const float tw = s.TileWorldSize();
    const float border = withBorder ? static_cast<float>(BorderCells(s)) * s.cellSize : 0.0f;
    auto lo = [&](float v) { return FloorToInt(std::max(-1e8f, (v - border) / tw)); };
    auto hi = [&](float v) { return FloorToInt(std::min(1e8f, (v + border) / tw)); };
    return {lo(minX), lo(minZ), hi(maxX), hi(maxZ)};
}

bool Finite(const float* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

// The indices refer to the build input and are in ascending order. HashTile writes the bytes in
// that order, so the same triangles supplied in another order hash differently.
struct TileJob {
    NavTileCoord coord;
    std::vector<int> triangles;
    std::vector<int> carves;
};

// The inputs of one tile, as bytes: what its build reads, so equal bytes build the same tile.
void HashTile(const NavBuildInput& in, const NavMeshBuildSettings& s, TileJob& job, NavTileResult& out) {
    std::string& b = out.inputs;
    b.clear();
    // The exact size of what is appended below, so the string grows once. It is 60 bytes for
    // settings and coordinates, 37 per triangle, and 8 plus the footprint per carve: two triangles
    // and one four-cornered carve take 60 + 74 + 40 = 174.
    size_t size = 12 * sizeof(float) + 3 * sizeof(int) + job.triangles.size() * (sizeof(float) * 9 + 1);
    for (int c : job.carves) size += in.carves[static_cast<size_t>(c)].footprint.size() * sizeof(float) + 8;
    b.reserve(size);
    auto bytes = [&b](const void* p, size_t n) { b.append(static_cast<const char*>(p), n); };
    auto value = [&bytes](const auto& v) { bytes(&v, sizeof(v)); };
    // Every setting that BuildTile reads must be among these bytes. One left out would let a tile
    // built with its old value pass as up to date.
    const float values[] = {
        s.agentRadius,          s.agentHeight,         s.agentClimb,      s.agentSlope,    s.cellSize,
        s.cellHeight,           s.minRegionArea,       s.mergeRegionArea, s.maxEdgeLength, s.maxSimplificationError,
        s.detailSampleDistance, s.detailSampleMaxError};
    bytes(values, sizeof(values));
    value(s.tileSize);
    value(job.coord.x);
    value(job.coord.z);
    for (int t : job.triangles) {
        bytes(&in.geometry.vertices[static_cast<size_t>(t) * 9], sizeof(float) * 9);
        value(in.geometry.areas[static_cast<size_t>(t)]);
    }
    // Marks the end of settings, coordinates and triangles; only carves follow. NavTileCache::Kept
    // compares the bytes up to this mark to find tiles with the same voxels, so nothing about
    // carves may be written before it.
    out.geometryBytes = b.size();
    for (int c : job.carves) {
        const NavCarveVolume& v = in.carves[static_cast<size_t>(c)];
        bytes(v.footprint.data(), v.footprint.size() * sizeof(float));
        value(v.minY);
        value(v.maxY);
    }
    out.inputHash = HashBytes(b.data(), b.size());
}

// Rasterises the tile's triangles and filters the spans into a compact heightfield (null and
// `out.error` set when Recast fails).
CompactPtr Voxelise(const NavBuildInput& in, const NavMeshBuildSettings& s, const TileJob& job, const rcConfig& cfg,
                    rcContext& ctx, NavTileResult& out) {
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        out.error = "out of memory for the heightfield";
        return nullptr;
    }
    // A unit normal's y is the cosine of the slope, so steeper means smaller: at 45 degrees the
    // limit is about 0.707, a level floor has 1, and a ceiling has a negative value and fails.
    const float walkableY = std::cos(s.agentSlope * kDeg2Rad);
    for (int t : job.triangles) {
        const float* v = &in.geometry.vertices[static_cast<size_t>(t) * 9];
        const float e0[3] = {v[3] - v[0], v[4] - v[1], v[5] - v[2]};
        const float e1[3] = {v[6] - v[0], v[7] - v[1], v[8] - v[2]};
        const float n[3] = {e0[1] * e1[2] - e0[2] * e1[1], e0[2] * e1[0] - e0[0] * e1[2],
                            e0[0] * e1[1] - e0[1] * e1[0]};
        const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // Steep, downward-facing and degenerate triangles are still rasterised, with no area. They
        // give no floor, but their spans still take headroom from the floor below and stand as
        // walls.
        unsigned char code = RC_NULL_AREA;
        if (len > 1e-12f && n[1] / len > walkableY) code = CodeOfArea(in.geometry.areas[static_cast<size_t>(t)]);
        if (!rcRasterizeTriangle(&ctx, v, v + 3, v + 6, code, *solid, cfg.walkableClimb)) {
            out.error = "rasterising failed";
            return nullptr;
        }
    }
    // Low curbs become walkable first; Not Walkable must not be stepped onto that way, so it is
    // cleared only afterwards.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    for (int i = 0; i < solid->width * solid->height; ++i)
        for (rcSpan* sp = solid->spans[i]; sp; sp = sp->next)
            if (sp->area == kBlockCode) sp->area = RC_NULL_AREA;
    // Both filters measure in cells and only take walkability away. They run after the low curbs
    // were raised to walkable, so those are checked for drops and headroom too.
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    // The compact form keeps only spans that have an area, so a spanCount of zero later means that
    // the tile has no floor at all.
    CompactPtr chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        out.error = "compacting the heightfield failed";
        return nullptr;
    }
    return chf;
}

// Erodes, partitions, traces contours, polygonises, adds height detail and packs for Detour.
void Polygonise(const NavMeshBuildSettings& s, const TileJob& job, const rcConfig& cfg, rcContext& ctx, CompactPtr chf,
                NavTileResult& out) {
    // Pulls the floor in by the agent's radius, so that its centre may follow a polygon edge
    // without the body touching a wall. This rewrites the areas, so BuildTile saves them
    // beforehand.
    if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
        out.error = "eroding failed";
        return;
    }
    // The regions grow along the distance field, so it has to be built first. The border size
    // keeps the margin cells out of the regions and so out of the polygons.
    if (!rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
        out.error = "partitioning failed";
        return;
    }
    std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
        out.error = "tracing contours failed";
        return;
    }
    // Nothing walkable was left. Neither data nor error is set, so this counts as a successful
    // build of an empty tile.
    if (cset->nconts == 0) return;
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
        out.error = "building polygons failed";
        return;
    }
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        out.error = "building the height detail failed";
        return;
    }
    // The detail mesh was the last step to read the voxels and contours, so their memory is
    // released before packing.
    chf.reset();
    cset.reset();
    if (pmesh->npolys == 0) return;
    // Detour indexes a tile's vertices with 16 bits and refuses 0xffff or more.
    if (pmesh->npolys > NavMeshBuilder::kMaxPolysPerTile || pmesh->nverts >= 0xffff) {
        out.error = fmt::format("{} polygons, more than a tile holds; use a smaller tile size", pmesh->npolys);
        return;
    }
    std::vector<unsigned short> flags(static_cast<size_t>(pmesh->npolys));
    // Undoes the shift of CodeOfArea and gives each polygon its area's mask bit: code 3 becomes
    // area 2 with flag 4. The flags have 16 bits, so an area above 15 would end up with no flag;
    // out-of-range areas fall back to 0.
    for (int i = 0; i < pmesh->npolys; ++i) {
        int code = pmesh->areas[i];
        int area = code > 0 ? code - 1 : 0;
        if (area >= NavMeshBuilder::kMaxAreas) area = 0;
        pmesh->areas[i] = static_cast<unsigned char>(area);
        flags[static_cast<size_t>(i)] = static_cast<unsigned short>(1u << area);
    }

    // The fields not set below, such as those for off-mesh connections, must be zero, which Detour
    // reads as none.
    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof(params));
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = flags.data();
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These three are in world units, unlike the cell counts of the same names in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    // Detour's tile y is the z of our ground plane.
    params.tileX = job.coord.x;
    params.tileY = job.coord.z;
    params.tileLayer = 0;
    // Tracing contours already took the border off, so these are the bounds of the bare tile.
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        out.error = "packing the tile failed";
        return;
    }
    // The block comes from dtAlloc and now belongs to `out`; it must be freed through
    // FreeTileData.
    out.data = data;
    out.dataSize = size;
    out.polygons = pmesh->npolys;
}

// The Recast pipeline for one tile: rasterise, filter, carve, erode, partition, trace contours,
// polygonise, add height detail, pack for Detour. With voxels kept for the same geometry and
// settings the first two steps are a copy of those, and with a kept layout whose carves cut the
// same cells the steps after carving are a copy of its blob.
void BuildTile(const NavBuildInput& in, const NavMeshBuildSettings& s, const TileJob& job, const NavTileKept& kept,
               NavTileResult& out) {
    // Each tile has its own context, with logging and timers off, so parallel builds share none.
    rcContext ctx(false);
    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    // Rounding goes against the agent: headroom and radius up, climb down. The defaults give 2.0 /
    // 0.1 = 20 cells of height, 0.4 / 0.1 = 4 of climb and 0.5 / 0.25 = 2 of radius.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = s.maxSimplificationError;
    // From square metres to cells: a default cell covers 0.0625 m^2, so 2 m^2 becomes 32 cells and
    // 20 m^2 becomes 320.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = s.tileSize;
    cfg.borderSize = BorderCells(s);
    // 128 + 2 x 5 = 138 cells at the defaults. The bounds set below span the same width, 34.5 m.
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    cfg.detailSampleDist = cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;

    const float tw = s.TileWorldSize();
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    float minY = 1e30f, maxY = -1e30f;
    for (int t : job.triangles) {
        const float* v = &in.geometry.vertices[static_cast<size_t>(t) * 9];
        minY = std::min({minY, v[1], v[4], v[7]});
        maxY = std::max({maxY, v[1], v[4], v[7]});
    }
    // A listed tile whose geometry is gone ends here with no data and no error. It must return
    // before minY and maxY, still at their start values, are used.
    if (job.triangles.empty()) return;
    // At the defaults tile 1 runs from 32 to 64 m, and with its border from 30.75 to 65.25 m.
    cfg.bmin[0] = static_cast<float>(job.coord.x) * tw - border;
    cfg.bmin[1] = minY - 1.0f;
    cfg.bmin[2] = static_cast<float>(job.coord.z) * tw - border;
    cfg.bmax[0] = static_cast<float>(job.coord.x + 1) * tw + border;
    // Leaves room for an agent standing on the highest surface.
    cfg.bmax[1] = maxY + s.agentHeight;
    cfg.bmax[2] = static_cast<float>(job.coord.z + 1) * tw + border;
    // Recast stores span heights in 13 bits, at most 8191. With 0.1 m cells that allows about 819
    // m from bottom to top, beyond which floors would be clamped to a wrong height.
    if ((cfg.bmax[1] - cfg.bmin[1]) / cfg.ch > static_cast<float>(RC_SPAN_MAX_HEIGHT) - 1.0f) {
        out.error = "the geometry is too tall for the cell height";
        return;
    }

    CompactPtr chf;
    if (kept.field) {
        chf = Restore(*kept.field);
        if (!chf) {
            out.error = "out of memory for the heightfield";
            return;
        }
        // The pointer is passed on, not the voxels, so entries that differ only in their carves
        // share one field.
        out.fromField = true;
        out.field = kept.field;
    } else {
        chf = Voxelise(in, s, job, cfg, ctx, out);
        if (!chf) return;
        if (chf->spanCount > 0) out.field = Snapshot(*chf);
    }
    // No floor, hence nothing to carve. The result has neither layout nor error, and
    // NavTileCache::Keep fills in an empty layout for it.
    if (chf->spanCount == 0) return;

    // Carve before eroding, so the agent radius is kept from obstacles as from walls.
    for (int c : job.carves) {
        const NavCarveVolume& vol = in.carves[static_cast<size_t>(c)];
        // Footprints are x, z pairs; fewer than three corners enclose nothing.
        const size_t n = vol.footprint.size() / 2;
        if (n < 3) continue;
        std::vector<float> verts(n * 3);
        for (size_t i = 0; i < n; ++i) {
            verts[i * 3] = vol.footprint[i * 2];
            verts[i * 3 + 1] = vol.minY;
            verts[i * 3 + 2] = vol.footprint[i * 2 + 1];
        }
        // The lower limit drops by the climb, so an obstacle hovering just above the floor still
        // cuts it: with its underside at 1.3 and a climb of 0.4, floors from 0.9 up are cut.
        rcMarkConvexPolyArea(&ctx, verts.data(), static_cast<int>(n), vol.minY - s.agentClimb, vol.maxY, RC_NULL_AREA,
                             *chf);
    }
    // Carves that leave the very areas of a layout built before leave nothing else to differ.
    auto layout = std::make_shared<NavTileLayout>();
    // Has to be copied before Polygonise, whose erosion changes the areas. The kept layouts belong
    // to the same spans and settings, so equal areas are all it takes for an equal result.
    layout->areas.assign(chf->areas, chf->areas + chf->spanCount);
    for (const std::shared_ptr<const NavTileLayout>& twin : kept.layouts) {
        if (twin->areas != layout->areas) continue;
        if (!CopyBlob(*twin, out)) {
            out.error = "out of memory for the tile";
            return;
        }
        out.sameCells = true;
        out.layout = twin;
        return;
    }
    Polygonise(s, job, cfg, ctx, std::move(chf), out);
    // A failed tile gets no layout, so no later build can copy from it.
    if (!out.error.empty()) return;
    // The layout takes its own copy, because out.data has a separate owner and may be freed first.
    if (out.data) layout->blob.assign(out.data, out.data + out.dataSize);
    layout->polygons = out.polygons;
    out.layout = std::move(layout);
}

}  // namespace

// --- Settings ---------------------------------------------------------------------------------

bool NavMeshBuildSettings::Sanitise() {
    const NavMeshBuildSettings before = *this;
    // The finite check comes first because std::clamp would let a NaN through.
    auto clamp = [](float& v, float lo, float hi) {
        if (!std::isfinite(v)) v = lo;
        v = std::clamp(v, lo, hi);
    };
    clamp(cellSize, 0.05f, 2.0f);
    clamp(cellHeight, 0.01f, 1.0f);
    clamp(agentRadius, 0.0f, 10.0f);
    // The order matters: this limit uses the cell height clamped above, and the climb's limit
    // below uses the height clamped here.
    clamp(agentHeight, cellHeight * 3.0f, 50.0f);
    clamp(agentClimb, 0.0f, agentHeight);
    clamp(agentSlope, 0.0f, 89.0f);
    tileSize = std::clamp(tileSize, 16, 1024);
    clamp(minRegionArea, 0.0f, 1e6f);
    clamp(mergeRegionArea, 0.0f, 1e6f);
    clamp(maxEdgeLength, 0.0f, 1e4f);
    clamp(maxSimplificationError, 0.1f, 10.0f);
    // No sampling at all (0) crashes the detail builder of the Recast we link.
    clamp(detailSampleDistance, 1.0f, 100.0f);
    clamp(detailSampleMaxError, 0.0f, 100.0f);
    // A NaN in the old settings equals nothing, so replacing it counts as a change too.
    return before == *this;
}

// --- Geometry ---------------------------------------------------------------------------------

void NavGeometry::AddTriangle(Vector3 a, Vector3 b, Vector3 c, int area) {
    // Nine floats and one area are appended together, because the builder finds triangle t at
    // vertices[t * 9] and areas[t]. An area out of range is clamped, not refused: -1 becomes 0.
    const float v[9] = {a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z};
    vertices.insert(vertices.end(), v, v + 9);
    areas.push_back(static_cast<uint8_t>(std::clamp(area, 0, NavMeshBuilder::kMaxAreas - 1)));
}

namespace {

// Recast reads a triangle as upward-facing when (b - a) x (c - a) points up, so each face is
// emitted in the order that makes its normal point away from `inside`.
void AddOutwardQuad(NavGeometry& g, Vector3 inside, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, int area) {
    // The corners must run around the quad's edge, as both triangles share the diagonal from p0 to
    // p2. Swapping p1 and p3 then reverses the winding without changing the shape.
    Vector3 n = Vector3::Cross(p1 - p0, p2 - p0);
    Vector3 centre = (p0 + p1 + p2 + p3) * 0.25f;
    if (Vector3::Dot(n, centre - inside) < 0) {
        std::swap(p1, p3);
    }
    g.AddTriangle(p0, p1, p2, area);
    g.AddTriangle(p0, p2, p3, area);
}

}  // namespace

// `h` holds half extents. All six faces are emitted with the same area, since any of them may be
// the top once the box is rotated; the slope test in Voxelise picks the floors.
void NavGeometry::AddBox(Vector3 center, Quaternion rotation, Vector3 h, int area) {
    const Vector3 ax = rotation * Vector3{h.x, 0, 0};
    const Vector3 ay = rotation * Vector3{0, h.y, 0};
    const Vector3 az = rotation * Vector3{0, 0, h.z};
    auto corner = [&](int sx, int sy, int sz) {
        return center + ax * static_cast<float>(sx) + ay * static_cast<float>(sy) + az * static_cast<float>(sz);
    };
    // +y, -y, +x, -x, +z, -z
    AddOutwardQuad(*this, center, corner(-1, 1, -1), corner(-1, 1, 1), corner(1, 1, 1), corner(1, 1, -1), area);
    AddOutwardQuad(*this, center, corner(-1, -1, -1), corner(1, -1, -1), corner(1, -1, 1), corner(-1, -1, 1), area);
    AddOutwardQuad(*this, center, corner(1, -1, -1), corner(1, 1, -1), corner(1, 1, 1), corner(1, -1, 1), area);
    AddOutwardQuad(*this, center, corner(-1, -1, -1), corner(-1, -1, 1), corner(-1, 1, 1), corner(-1, 1, -1), area);
    AddOutwardQuad(*this, center, corner(-1, -1, 1), corner(1, -1, 1), corner(1, 1, 1), corner(-1, 1, 1), area);
    AddOutwardQuad(*this, center, corner(-1, -1, -1), corner(-1, 1, -1), corner(1, 1, -1), corner(1, -1, -1), area);
}

// h.y is the half extent along the plane's local z. The point one unit below makes the face look
// along local up, so a plane turned upside down yields no floor.
void NavGeometry::AddPlane(Vector3 center, Quaternion rotation, Vector2 h, int area) {
    const Vector3 ax = rotation * Vector3{h.x, 0, 0};
    const Vector3 az = rotation * Vector3{0, 0, h.y};
    const Vector3 below = center - rotation * Vector3::Up();
    AddOutwardQuad(*this, below, center - ax - az, center - ax + az, center + ax + az, center + ax - az, area);
}

// The carve is an upright prism, the box's shadow on the ground plane between its lowest and
// highest corner. A tilted box therefore cuts more than its own volume.
NavCarveVolume NavCarveVolume::FromBox(Vector3 center, Quaternion rotation, Vector3 h) {
    NavCarveVolume v;
    Vector3 pts[8];
    int n = 0;
    v.minY = 1e30f;
    v.maxY = -1e30f;
    for (int sx = -1; sx <= 1; sx += 2)
        for (int sy = -1; sy <= 1; sy += 2)
            for (int sz = -1; sz <= 1; sz += 2) {
                Vector3 p = center + rotation * Vector3{h.x * static_cast<float>(sx), h.y * static_cast<float>(sy),
                                                        h.z * static_cast<float>(sz)};
                pts[n++] = p;
                v.minY = std::min(v.minY, p.y);
                v.maxY = std::max(v.maxY, p.y);
            }
    // Convex hull of the corners on the ground plane (monotone chain; top and bottom corners of an
    // upright box fall on the same points, which the chain drops).
    std::sort(pts, pts + 8, [](Vector3 a, Vector3 b) { return a.x != b.x ? a.x < b.x : a.z < b.z; });
    // Positive when b lies to one fixed side of the line from o to a. The chains drop values up to
    // 1e-9, which removes repeated corners and those in the middle of a straight edge.
    auto cross = [](Vector3 o, Vector3 a, Vector3 b) { return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x); };
    // The first pass pushes at most 8 points and the second 7, so 16 is enough.
    Vector3 hull[16];
    int k = 0;
    for (int i = 0; i < 8; ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 1e-9f) --k;
        hull[k++] = pts[i];
    }
    // Walks back along the other side. It starts at 6 because pts[7] already ends the first chain,
    // and `lower` keeps this pass from popping points of that chain.
    for (int i = 6, lower = k + 1; i >= 0; --i) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], pts[i]) <= 1e-9f) --k;
        hull[k++] = pts[i];
    }
    // The last hull point repeats the first and is left out. An upright box gives 4 corners, so 8
    // floats.
    for (int i = 0; i < k - 1; ++i) {
        v.footprint.push_back(hull[i].x);
        v.footprint.push_back(hull[i].z);
    }
    return v;
}

void NavCarveVolume::GetBounds(float& minX, float& minZ, float& maxX, float& maxZ) const {
    minX = minZ = 1e30f;
    maxX = maxZ = -1e30f;
    // Stops before an incomplete pair, so an odd value at the end is ignored.
    for (size_t i = 0; i + 1 < footprint.size(); i += 2) {
        minX = std::min(minX, footprint[i]);
        maxX = std::max(maxX, footprint[i]);
        minZ = std::min(minZ, footprint[i + 1]);
        maxZ = std::max(maxZ, footprint[i + 1]);
    }
}

// --- Output -----------------------------------------------------------------------------------

NavBuildOutput& NavBuildOutput::operator=(NavBuildOutput&& o) noexcept {
    // The tiles hold raw pointers, so the old blobs are freed before new ones move in, and `o` is
    // emptied so that its destructor can't free them again. Without the self check an object
    // assigned to itself would lose its data.
    if (this != &o) {
        for (auto& t : tiles) NavMeshBuilder::FreeTileData(t.data);
        tiles = std::move(o.tiles);
        o.tiles.clear();
        dropOthers = o.dropOthers;
        triangles = o.triangles;
        polygons = o.polygons;
        warnings = std::move(o.warnings);
    }
    return *this;
}

NavBuildOutput::~NavBuildOutput() {
    // Code that takes a blob over must null the tile's pointer, or it is freed here as well.
    for (auto& t : tiles) NavMeshBuilder::FreeTileData(t.data);
}

bool NavTileCache::Take(NavTileResult& out) const {
    // Expects HashTile to have filled the result. The hash rejects most entries quickly; comparing
    // the full bytes then rules out a wrong tile when two hashes collide.
    auto it = tiles_.find(out.coord.Key());
    if (it == tiles_.end()) return false;
    for (const Entry& e : it->second) {
        if (e.hash != out.inputHash || e.inputs != out.inputs) continue;
        if (!CopyBlob(*e.layout, out)) return false;  // let the build try (and report) instead
        out.fromCache = true;
        return true;
    }
    return false;
}

// Looks for entries with the same settings and triangles, whatever their carves, by comparing only
// the bytes before the geometry mark.
NavTileKept NavTileCache::Kept(const NavTileResult& tile) const {
    NavTileKept kept;
    auto it = tiles_.find(tile.coord.Key());
    if (it == tiles_.end()) return kept;
    for (const Entry& e : it->second) {
        if (!e.field || e.geometryBytes != tile.geometryBytes || tile.inputs.size() < tile.geometryBytes ||
            e.inputs.compare(0, e.geometryBytes, tile.inputs, 0, tile.geometryBytes) != 0)
            continue;
        // All matching entries have equal voxels, so the first field will do. Every layout is
        // gathered, as each one may have the cut cells that the new carves produce.
        if (!kept.field) kept.field = e.field;
        if (!e.layout->areas.empty()) kept.layouts.push_back(e.layout);
    }
    return kept;
}

void NavTileCache::Keep(const NavTileResult& built) {
    // Tiles marked unchanged were not built, cached ones are already in the list, and a failed
    // tile must be tried again next time.
    if (built.unchanged || built.fromCache || !built.error.empty()) return;
    std::vector<Entry>& list = tiles_[built.coord.Key()];
    Entry e;
    e.hash = built.inputHash;
    e.inputs = built.inputs;
    e.geometryBytes = built.geometryBytes;
    e.field = built.field;
    e.layout = built.layout;
    if (!e.layout) {  // a tile without voxels, or one handed in from elsewhere
        auto copy = std::make_shared<NavTileLayout>();
        if (built.data && built.dataSize > 0) copy->blob.assign(built.data, built.data + built.dataSize);
        copy->polygons = built.polygons;
        e.layout = std::move(copy);
    }
    // Newest first, so the resize drops the oldest. Take does not move an entry it used, so the
    // age counts from when the tile was built.
    list.insert(list.begin(), std::move(e));
    if (list.size() > kPerTile) list.resize(kPerTile);
}

void NavMeshBuilder::FreeTileData(unsigned char* data) {
    if (data) dtFree(data);
}

// Uses the bordered range, because a change just outside a tile still alters the voxels in its
// margin. Non-finite bounds, or more than kMaxTiles tiles, give an empty list.
std::vector<NavTileCoord> NavMeshBuilder::TilesOverlapping(const NavMeshBuildSettings& settings, Vector3 min,
                                                           Vector3 max) {
    std::vector<NavTileCoord> out;
    if (!Finite(&min.x, 3) || !Finite(&max.x, 3)) return out;
    TileRange r = RangeOf(settings, min.x, min.z, max.x, max.z);
    if (r.Count() <= 0 || r.Count() > NavMeshBuilder::kMaxTiles) return out;
    for (int z = r.z0; z <= r.z1; ++z)
        for (int x = r.x0; x <= r.x1; ++x) out.push_back({x, z});
    return out;
}

// --- The build --------------------------------------------------------------------------------

// A tile the voxeliser still has to build, with the voxels kept for its geometry if any.
struct TileWork {
    size_t tile;
    NavTileKept kept;
};

// The settings are the clamped copy that the tile hashes were made from, so Finish builds with
// these and not with the input's own. Work entries index both `jobs` and `out.tiles`.
struct NavBuildPlan::State {
    NavBuildOutput out;
    NavMeshBuildSettings settings;
    std::vector<TileJob> jobs;  // in the order of out.tiles
    std::vector<TileWork> work;
};

// Defaulted here, where State is complete, because deleting it through the unique_ptr requires
// that.
NavBuildPlan::NavBuildPlan() = default;
NavBuildPlan::NavBuildPlan(NavBuildPlan&&) noexcept = default;
NavBuildPlan& NavBuildPlan::operator=(NavBuildPlan&&) noexcept = default;
NavBuildPlan::~NavBuildPlan() = default;

// True means that no tile is left to build. Finish is still needed to get the output, with its
// cached tiles and warnings.
bool NavBuildPlan::Done() const { return !state_ || state_->work.empty(); }

NavBuildOutput NavMeshBuilder::Run(const NavBuildInput& in) { return Finish(Plan(in), in); }

NavBuildPlan NavMeshBuilder::Plan(const NavBuildInput& in) {
    NavBuildPlan plan;
    plan.state_ = std::make_unique<NavBuildPlan::State>();
    NavBuildOutput& out = plan.state_->out;
    std::vector<TileJob>& jobs = plan.state_->jobs;
    // A build of listed tiles says nothing about the others; the other scopes cover the whole
    // mesh.
    out.dropOthers = in.scope != NavBuildInput::Scope::Tiles;
    NavMeshBuildSettings& s = plan.state_->settings;
    s = in.settings;
    s.Sanitise();
    const NavGeometry& g = in.geometry;
    // The smaller of the two counts, so that a triangle lacking corners or an area is not read.
    const size_t triCount = std::min(g.areas.size(), g.vertices.size() / 9);
    out.triangles = static_cast<int>(triCount);

    // Bin triangles and carves into the tiles whose bordered bounds they overlap.
    std::unordered_map<int64_t, size_t> index;
    // Finds or creates the job of a tile, and gives null once kMaxTiles is reached. The pointer is
    // good only until another job is added; the caller just tests it for null.
    auto jobAt = [&](int x, int z) -> TileJob* {
        const int64_t key = NavTileCoord{x, z}.Key();
        auto it = index.find(key);
        if (it != index.end()) return &jobs[it->second];
        if (in.scope == NavBuildInput::Scope::Tiles) return nullptr;
        if (jobs.size() >= static_cast<size_t>(NavMeshBuilder::kMaxTiles)) return nullptr;
        index.emplace(key, jobs.size());
        jobs.push_back({{x, z}, {}, {}});
        return &jobs.back();
    };
    if (in.scope == NavBuildInput::Scope::Tiles) {
        for (const NavTileCoord& c : in.tiles) {
            // Repeated coordinates count once, so a tile never gets two jobs.
            if (index.count(c.Key()) || jobs.size() >= static_cast<size_t>(NavMeshBuilder::kMaxTiles)) continue;
            index.emplace(c.Key(), jobs.size());
            jobs.push_back({c, {}, {}});
        }
    }
    // `dropped` counts refused tiles for each triangle, so it may exceed the number of triangles;
    // only whether it is zero matters.
    int skipped = 0, dropped = 0;
    // Tiles come from what lies inside them; a tile that only has geometry in its border can't
    // get a polygon (the border is cut away), so it isn't built at all. Then every tile takes the
    // triangles reaching into its border.
    std::vector<TileRange> reach(triCount, TileRange{0, 0, -1, -1});  // bordered; empty when skipped
    for (size_t t = 0; t < triCount; ++t) {
        const float* v = &g.vertices[t * 9];
        if (!Finite(v, 9)) {
            ++skipped;
            continue;
        }
        const float minX = std::min({v[0], v[3], v[6]}), minZ = std::min({v[2], v[5], v[8]});
        const float maxX = std::max({v[0], v[3], v[6]}), maxZ = std::max({v[2], v[5], v[8]});
        const TileRange bordered = RangeOf(s, minX, minZ, maxX, maxZ);
        // A triangle covering too many tiles is left out whole, which also bounds the loops over
        // its range.
        if (bordered.Count() > NavMeshBuilder::kMaxTiles) {
            ++skipped;
            continue;
        }
        reach[t] = bordered;
        if (in.scope == NavBuildInput::Scope::Tiles) continue;
        // At the defaults a triangle ending at x = 31.5 creates tile 0 only, though its bordered
        // range also includes tile 1.
        TileRange r = RangeOf(s, minX, minZ, maxX, maxZ, false);
        for (int z = r.z0; z <= r.z1; ++z)
            for (int x = r.x0; x <= r.x1; ++x)
                if (!jobAt(x, z)) ++dropped;
    }
    // Needs its own pass: a triangle may reach into a tile that only a later triangle creates.
    for (size_t t = 0; t < triCount; ++t) {
        const TileRange& r = reach[t];
        for (int z = r.z0; z <= r.z1; ++z)
            for (int x = r.x0; x <= r.x1; ++x) {
                auto it = index.find(NavTileCoord{x, z}.Key());
                if (it != index.end()) jobs[it->second].triangles.push_back(static_cast<int>(t));
            }
    }
    // Carves join existing jobs but create none, since cutting where there is no floor changes
    // nothing. The border counts here too, because an obstacle just outside still erodes the floor
    // inside.
    for (size_t c = 0; c < in.carves.size(); ++c) {
        float minX, minZ, maxX, maxZ;
        in.carves[c].GetBounds(minX, minZ, maxX, maxZ);
        if (!Finite(&minX, 1) || !Finite(&maxX, 1) || !Finite(&minZ, 1) || !Finite(&maxZ, 1)) continue;
        TileRange r = RangeOf(s, minX, minZ, maxX, maxZ);
        if (r.Count() > NavMeshBuilder::kMaxTiles) continue;
        for (int z = r.z0; z <= r.z1; ++z)
            for (int x = r.x0; x <= r.x1; ++x) {
                auto it = index.find(NavTileCoord{x, z}.Key());
                if (it != index.end()) jobs[it->second].carves.push_back(static_cast<int>(c));
            }
    }
    if (skipped > 0)
        out.warnings.push_back(fmt::format("{} navigation triangles were skipped: non-finite or too large coordinates",
                                           skipped));
    if (dropped > 0)
        out.warnings.push_back(fmt::format("the navigation geometry covers more than {} tiles; the rest was left out",
                                           NavMeshBuilder::kMaxTiles));
    // Makes the tile order independent of the triangles' order. From here on `index` is out of
    // date, since it holds positions from before the sort.
    std::sort(jobs.begin(), jobs.end(), [](const TileJob& a, const TileJob& b) {
        return a.coord.z != b.coord.z ? a.coord.z < b.coord.z : a.coord.x < b.coord.x;
    });

    out.tiles.resize(jobs.size());
    for (size_t i = 0; i < jobs.size(); ++i) {
        out.tiles[i].coord = jobs[i].coord;
        HashTile(in, s, jobs[i], out.tiles[i]);
        // A tile that is missing from `previous` counts as changed.
        if (in.scope == NavBuildInput::Scope::Changed) {
            auto it = in.previous.find(jobs[i].coord.Key());
            out.tiles[i].unchanged = it != in.previous.end() && it->second == out.tiles[i].inputHash;
        }
    }
    for (size_t i = 0; i < out.tiles.size(); ++i) {
        NavTileResult& r = out.tiles[i];
        // From cheap to costly: an unchanged tile needs nothing, an exact cache hit only a copy,
        // and the rest become work, along with any voxels kept for the same geometry.
        if (r.unchanged) continue;
        if (in.cache && in.cache->Take(r)) continue;
        plan.state_->work.push_back({i, in.cache ? in.cache->Kept(r) : NavTileKept{}});
    }
    return plan;
}

NavBuildOutput NavMeshBuilder::Finish(NavBuildPlan plan, const NavBuildInput& in) {
    if (!plan.state_) return {};
    NavBuildPlan::State& st = *plan.state_;
    NavBuildOutput& out = st.out;
    const std::vector<TileWork>& work = st.work;
    // Only tiles that need the voxeliser go to threads, and a single one is built right here
    // (most rebuilds are one tile under a moved obstacle).
    auto build = [&](int w) {
        // Each call writes to a different entry of out.tiles and only reads what it shares, so the
        // calls need no lock.
        const TileWork& job = work[static_cast<size_t>(w)];
        BuildTile(in, st.settings, st.jobs[job.tile], job.kept, out.tiles[job.tile]);
    };
    const int count = static_cast<int>(work.size());
    if (in.parallel && count > 1) {
        // The sums below rely on every tile being finished when this returns.
        Jobs::ForEachOnThreads(count, kMaxBuilders, build);
    } else {
        for (int i = 0; i < count; ++i) build(i);
    }
    // One failed tile does not stop the build: it stays without data and becomes a warning.
    for (const NavTileResult& r : out.tiles) {
        out.polygons += r.polygons;
        if (!r.error.empty())
            out.warnings.push_back(fmt::format("navigation tile ({}, {}): {}", r.coord.x, r.coord.z, r.error));
    }
    // `out` is a reference into the plan, so the move has to be spelled out; the blobs must leave
    // before the plan's destructor frees what it still holds.
    return std::move(out);
}

}  // namespace engine
