// Meshes of the mill stock, one tile of the height field at a time. A tile
// can be meshed at levels of detail 0 (every column) to kCoarsestLevel (its
// corners only); each level's error says how far the coarse surface strays
// from the columns, so the renderer can pick the coarsest level that still
// looks right at the current scale.
#pragma once

#include <array>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"

namespace talvora::render {

constexpr int kCoarsestLevel = 6; // step 64 = HeightField::kTileCells
using LevelErrors = std::array<float, kCoarsestLevel + 1>;

inline int levelStep(int level) { return 1 << level; }

// Vertices of tile (tx, ty) sit at the centres of columns ix0 .. ix0 + spanX
// and iy0 .. iy0 + spanY; neighbouring tiles share their border columns.
struct TileExtent {
    int ix0 = 0, iy0 = 0;
    int spanX = 0, spanY = 0;
    bool empty() const { return spanX <= 0 || spanY <= 0; }
};

TileExtent tileExtent(const HeightField& field, int tx, int ty);

// Per level, the largest deviation in mm of the level's surface from the
// columns. Where a coarse quad smooths over a wall or an edge of the stock
// the deviation counts as the horizontal step, since that is how far the
// wall moves on screen.
LevelErrors tileLevelErrors(const HeightField& field, int tx, int ty);

// Triangles of a whole tile at a level: top, the skirts along its sides
// and the bottom. Walls inside the tile, where the stock ends, come on top.
std::size_t tileTriangleEstimate(const TileExtent& extent, int level);

// The tile's box in world coordinates, for culling.
Bounds tileBounds(const HeightField& field, int tx, int ty);

// Sides of a tile, in the order of TileMesh::sides.
enum TileSide { kSideLowY = 0, kSideHighX = 1, kSideHighY = 2, kSideLowX = 3 };

struct IndexRange {
    std::size_t first = 0;
    std::size_t count = 0;
};

// A tile's top surface, its walls down to the floor where the stock ends,
// and its bottom, in the first `coreIndices` indices. Then, per side, the
// skirts that only hide cracks against a neighbour meshed at another level;
// they can be left out where the neighbour is drawn at the same level.
struct TileMesh {
    Mesh mesh;
    std::size_t coreIndices = 0;
    std::array<IndexRange, 4> sides{};
};

TileMesh meshTile(const HeightField& field, int tx, int ty, int level);

} // namespace talvora::render
