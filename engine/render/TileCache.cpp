/*
 * Keeps one entry per tile of a height field and rebuilds an entry when the field's revision for
 * that tile differs from the stored one. tile() and mesh() both go through entry(), so a new
 * revision is re-measured and its old meshes dropped before either answers. Meshes are then made
 * one level at a time, on demand.
 */
#include "engine/render/TileCache.h"

#include "engine/render/OverhangMesher.h"

namespace talvora::render {

TileCache::Entry& TileCache::entry(const HeightField& field, std::size_t index)
{
    // A field with a different tile count resets every entry to revision 0, forcing each to be
    // rebuilt.
    if (entries_.size() != field.tileRevision.size()) entries_.assign(field.tileRevision.size(), Entry{});
    Entry& e = entries_[index];
    const std::uint64_t revision = field.tileRevision[index];
    if (e.revision != revision) {
        // Tiles are indexed row by row: with 4 tiles across, index 9 is tx 1, ty 2.
        const int tx = int(index) % field.tilesX(), ty = int(index) / field.tilesX();
        e.tile = {tileExtent(field, tx, ty), tileLevelErrors(field, tx, ty), tileBounds(field, tx, ty),
                  overhangBounds(field, tx, ty)};
        e.meshes = {};
        e.revision = revision;
    }
    return e;
}

const TileCache::Tile& TileCache::tile(const HeightField& field, std::size_t index) { return entry(field, index).tile; }

const TileMesh& TileCache::mesh(const HeightField& field, std::size_t index, int level)
{
    Entry& e = entry(field, index);
    std::optional<TileMesh>& mesh = e.meshes[std::size_t(level)];
    if (!mesh) mesh = meshTile(field, int(index) % field.tilesX(), int(index) / field.tilesX(), level);
    return *mesh;
}

} // namespace talvora::render
