#pragma once

namespace engine {

// How the navigation mesh is voxelised and which agent it is carved for. One mesh serves every
// agent, so the radius, height, climb and slope are those of the standard character; a smaller
// agent (the rush workers) only changes its avoidance radius.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;   // highest step an agent walks up
    float agentSlope = 45.0f;  // steepest walkable slope, degrees
    // 0.25 m cells keep a 200 x 200 port at 800 x 800 columns: fine enough for 1 m gaps between
    // crates, coarse enough for a full build well inside a loading frame budget.
    float cellSize = 0.25f;
    float cellHeight = 0.1f;
    int tileSize = 128;                   // cells along a tile's side (32 m at the default cell size)
    float minRegionArea = 2.0f;           // m^2: smaller islands are dropped
    float mergeRegionArea = 20.0f;        // m^2: smaller regions merge into neighbours
    float maxEdgeLength = 12.0f;          // m
    float maxSimplificationError = 1.3f;  // cells
    float detailSampleDistance = 6.0f;    // cells
    float detailSampleMaxError = 1.0f;    // cell heights

    template <class V>
    void Fields(V& v) {
        v("agentRadius", agentRadius);
        v("agentHeight", agentHeight);
        v("agentClimb", agentClimb);
        v("agentSlope", agentSlope);
        v("cellSize", cellSize);
        v("cellHeight", cellHeight);
        v("tileSize", tileSize);
        v("minRegionArea", minRegionArea);
        v("mergeRegionArea", mergeRegionArea);
        v("maxEdgeLength", maxEdgeLength);
        v("maxSimplificationError", maxSimplificationError);
        v("detailSampleDistance", detailSampleDistance);
        v("detailSampleMaxError", detailSampleMaxError);
    }

    bool operator==(const NavMeshBuildSettings&) const = default;
    // The same grid (a mesh built with other values can't take tiles built with these).
    bool SameGrid(const NavMeshBuildSettings& o) const { return cellSize == o.cellSize && tileSize == o.tileSize; }
    float TileWorldSize() const { return cellSize * static_cast<float>(tileSize); }
    // Clamps every value into what the voxeliser accepts; returns false if anything changed.
    bool Sanitise();
};

}  // namespace engine
