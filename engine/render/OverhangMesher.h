// Meshes of the material an undercut cutter left standing above cavities.
// Columns are drawn as the boxes they are, at their cell edges; faces of
// neighbouring cells that lie in one plane and span the same heights are
// merged into larger quads, so a long straight undercut costs a few quads
// per tile rather than a few per column.
#pragma once

#include <span>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"

namespace talvora::render {

// The overhangs of column (ix, iy), lowest first; empty for most columns and
// for columns outside the grid.
std::span<const Overhang> overhangsAt(const HeightField& field, int ix, int iy);

// Level of detail: at level n, blocks of 2^n x 2^n columns are drawn as the
// column nearest their middle. Undercuts along a straight line merge into
// long quads at any level; curved ones leave a quad or more per block, which
// the coarser levels keep to the triangle budget.
constexpr int kCoarsestOverhangLevel = 6;

// The faces of the overhangs owned by tile (tx, ty) at a level: top and
// bottom of each, and its sides wherever an overhang of the neighbouring
// block does not cover them. Sides against the neighbour's ground are drawn
// as well, since the ground's mesh runs between column centres and would
// leave a sliver open at the cell edge. Sides depend on the neighbours, so a
// tile must be meshed again when a tile beside it changed.
//
// After the overhangs' own faces, from index `ledgeIndices` on, come ledges
// over the groove the ground's mesh leaves beside them. They lie in the
// ground's top, so see-through stock leaves them out rather than show them
// twice.
struct OverhangMesh {
    Mesh mesh;
    std::size_t ledgeIndices = 0;
};

OverhangMesh meshOverhangs(const HeightField& field, int tx, int ty, int level);

// The box of the tile's overhangs; invalid when it has none.
Bounds overhangBounds(const HeightField& field, int tx, int ty);

} // namespace talvora::render
