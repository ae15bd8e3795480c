#include <gtest/gtest.h>

#include <cstring>

#include "engine/render/TileCache.h"

using namespace talvora::render;

namespace {

// Two meshes hold the same triangles, vertex for vertex.
bool sameMesh(const Mesh& a, const Mesh& b)
{
    return a.indices == b.indices && a.vertices.size() == b.vertices.size() &&
           std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(Vertex)) == 0;
}

// A block of 130 x 70 columns (three tiles by two) at height 10.
HeightField block(float height)
{
    HeightField field;
    field.reset(0, 0, 1, 130, 70, 0, height);
    return field;
}

} // namespace

TEST(TileCache, ATileIsMeshedOnceForItsRevisionAndAgainOnceItIsCut)
{
    HeightField field = block(10);
    TileCache cache;
    const TileMesh* first = &cache.mesh(field, 1, 2);
    EXPECT_TRUE(sameMesh(first->mesh, meshTile(field, 1, 0, 2).mesh));
    // Asked again, by the same view or another, the tile is not meshed again.
    EXPECT_EQ(&cache.mesh(field, 1, 2), first);
    EXPECT_TRUE(sameMesh(cache.mesh(field, 1, 0).mesh, meshTile(field, 1, 0, 0).mesh));

    // A pocket cut into the tile: it is measured and meshed anew at every level.
    for (int iy = 10; iy <= 20; ++iy)
        for (int ix = 70; ix <= 80; ++ix) field.at(ix, iy) = 4;
    field.markChanged(70, 10, 80, 20);
    const TileCache::Tile& cut = cache.tile(field, 1);
    EXPECT_EQ(cut.errors, tileLevelErrors(field, 1, 0));
    EXPECT_EQ(cut.bounds.min.z, tileBounds(field, 1, 0).min.z);
    for (int level : {0, 2})
        EXPECT_TRUE(sameMesh(cache.mesh(field, 1, level).mesh, meshTile(field, 1, 0, level).mesh)) << level;
    // The tiles the cut did not reach keep what they were.
    EXPECT_TRUE(sameMesh(cache.mesh(field, 0, 2).mesh, meshTile(block(10), 0, 0, 2).mesh));
}

TEST(TileCache, AnotherFieldOfTheSameSizeIsNeverTakenForTheFirst)
{
    TileCache cache;
    const HeightField low = block(10);
    (void)cache.mesh(low, 3, 1);
    const HeightField high = block(20);
    EXPECT_TRUE(sameMesh(cache.mesh(high, 3, 1).mesh, meshTile(high, 0, 1, 1).mesh));
    EXPECT_EQ(cache.tile(high, 3).bounds.max.z, tileBounds(high, 0, 1).max.z);
}
