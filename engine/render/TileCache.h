// What the mill stock's tiles are at each level of detail, made once per
// tile revision for every renderer that draws the field. The views of one
// simulation share one cache, so a tile cut while four views look at it is
// measured and meshed once instead of once per view.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/HeightFieldMesher.h"

namespace talvora::render {

class TileCache {
public:
    struct Tile {
        TileExtent extent;
        LevelErrors errors{};
        Bounds bounds;
        Bounds overhangBounds;
    };

    // Tile `index` of `field` as its current revision is; measured when the
    // cache has not seen that revision.
    const Tile& tile(const HeightField& field, std::size_t index);
    // The tile's mesh at `level`, made when the cache has none for the
    // tile's current revision. The reference holds until the next call.
    const TileMesh& mesh(const HeightField& field, std::size_t index, int level);

private:
    struct Entry {
        // Revisions are never reused by another field, so 0 means "none".
        std::uint64_t revision = 0;
        Tile tile;
        std::array<std::optional<TileMesh>, kCoarsestLevel + 1> meshes;
    };
    Entry& entry(const HeightField& field, std::size_t index);

    std::vector<Entry> entries_;
};

} // namespace talvora::render
