#include "engine/render/SectionCap.h"

#include <gtest/gtest.h>

using namespace talvora::render;

namespace {

// 4 x 2 columns of 1 mm from (0, 0), floor 0: tops 5 5 2 empty / 5 5 5 5, and material at 7..8
// above column (1, 0).
HeightField steppedField()
{
    HeightField f;
    f.reset(0, 0, 1, 4, 2, 0, 5);
    f.at(2, 0) = 2;
    f.at(3, 0) = HeightField::empty();
    f.overhangs[0].push_back({1, 0, 7, 8});
    return f;
}

Bounds boundsOf(const Mesh& m)
{
    Bounds b;
    for (const Vertex& v : m.vertices) b.add({v.px, v.py, v.pz});
    return b;
}

} // namespace

TEST(SectionCap, CoversTheMaterialThePlaneCrosses)
{
    const HeightField f = steppedField();
    // Across X at 2.5: columns (2, 0) up to 2 and (2, 1) up to 5, facing the cut-away -X side.
    Mesh x = millSectionCap(f, {0, 2.5, true});
    ASSERT_EQ(x.triangleCount(), 4u);
    EXPECT_EQ(boundsOf(x).max.z, 5);
    EXPECT_FLOAT_EQ(x.vertices[0].px, 2.5f);
    EXPECT_FLOAT_EQ(x.vertices[0].nx, -1);
    // Across Y at 0.5 keeping the near side: three columns and the overhang above column 1.
    Mesh y = millSectionCap(f, {1, 0.5, false});
    EXPECT_EQ(y.triangleCount(), 8u);
    EXPECT_EQ(boundsOf(y).max.z, 8);
    EXPECT_FLOAT_EQ(y.vertices[0].ny, 1);
    // Across Z at 3: runs along X, row 0 columns 0..1 and row 1 columns 0..3.
    Mesh z = millSectionCap(f, {2, 3, false});
    ASSERT_EQ(z.triangleCount(), 4u);
    EXPECT_EQ(boundsOf(z).max.x, 4);
    // Outside the field or above everything: nothing.
    EXPECT_TRUE(millSectionCap(f, {0, 9, true}).empty());
    EXPECT_TRUE(millSectionCap(f, {2, 9, true}).empty());
}

TEST(SectionCap, TurnedBarShowsRingsAcrossAndItsProfileAlong)
{
    LatheStock bar; // z 0..10, radius 5, a bore of radius 2 from z 6 on
    bar.polygons = {{{0, 0}, {6, 0}, {6, 2}, {10, 2}, {10, 5}, {0, 5}}};
    // Across the spindle at z 8: one ring between the bore and the outside.
    Bounds ring = boundsOf(latheSectionCap(bar, {1, 8, true}));
    EXPECT_NEAR(ring.max.x, 5, 1e-6);
    EXPECT_FLOAT_EQ(float(ring.min.y), 8);
    // Along it through the axis: the profile on both sides, u from -5 to 5, z 0 to 10.
    Bounds along = boundsOf(latheSectionCap(bar, {0, 0, true}));
    EXPECT_NEAR(along.min.z, -5, 1e-6);
    EXPECT_NEAR(along.max.z, 5, 1e-6);
    EXPECT_NEAR(along.max.y, 10, 1e-6);
    // 3 mm off the axis the outside lies at sqrt(25 - 9) = 4; beyond the radius nothing is cut.
    Bounds off = boundsOf(latheSectionCap(bar, {2, 3, false}));
    EXPECT_NEAR(off.max.x, 4, 1e-6);
    EXPECT_FLOAT_EQ(float(off.min.z), 3);
    EXPECT_TRUE(latheSectionCap(bar, {0, 6, true}).empty());
}
