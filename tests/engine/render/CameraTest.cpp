#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

using namespace talvora::render;

namespace {

Camera cameraOnBox(double psi, double fita)
{
    Camera c;
    Bounds b;
    b.add({-10, -10, -10});
    b.add({10, 10, 10});
    c.setBounds(b);
    c.setViewport(400, 300);
    c.setOrientation(psi, fita);
    return c;
}

} // namespace

// Where the world axes land on screen in the preset orientations (screen y
// grows downwards).
TEST(Camera, PresetOrientationsShowTheExpectedAxes)
{
    struct Case {
        const char* name;
        double psi, fita;
        Vec3 right, up;
    } cases[] = {
        {"XY top", -90, 0, {1, 0, 0}, {0, 1, 0}},
        {"XZ front (mill)", -90, 90, {1, 0, 0}, {0, 0, 1}},
        {"YZ side", 0, 90, {0, 1, 0}, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Camera cam = cameraOnBox(c.psi, c.fita);
        Vec3 o = cam.project({0, 0, 0});
        EXPECT_NEAR(o.x, 200, 1e-6);
        EXPECT_NEAR(o.y, 150, 1e-6);
        Vec3 r = cam.project(c.right * 5.0), u = cam.project(c.up * 5.0);
        EXPECT_GT(r.x, o.x + 10);
        EXPECT_NEAR(r.y, o.y, 1e-4);
        EXPECT_LT(u.y, o.y - 10);
        EXPECT_NEAR(u.x, o.x, 1e-4);
    }
}

TEST(Camera, DiagonalFillsNinetyPercentOfTheSmallerSide)
{
    Camera cam = cameraOnBox(-90, 90);
    // The box's diagonal is 20 * sqrt(3) mm; the smaller side 300 px.
    EXPECT_NEAR(cam.pixelsPerMm(), 0.9 * 300 / (20 * std::sqrt(3.0)), 1e-9);
    EXPECT_NEAR(cam.project({5, 0, 0}).x - 200, 5 * cam.pixelsPerMm(), 1e-4);
}

TEST(Camera, NearerPointsHaveSmallerDepth)
{
    Camera cam = cameraOnBox(-90, 90); // the eye is on the -Y side
    EXPECT_LT(cam.project({0, -5, 0}).z, cam.project({0, 5, 0}).z);
}

TEST(Camera, ZoomToRectangleCentresAndEnlargesIt)
{
    Camera cam = cameraOnBox(-90, 0);
    Vec3 target{5, 5, 0};
    Vec3 p = cam.project(target);
    const double before = cam.pixelsPerMm();
    cam.zoomToRectangle(int(p.x) - 50, int(p.y) - 50, 100, 100);
    Vec3 q = cam.project(target);
    // The rectangle sits on whole pixels: within a pixel, times the zoom.
    EXPECT_NEAR(q.x, 200, 3.0);
    EXPECT_NEAR(q.y, 150, 3.0);
    EXPECT_NEAR(cam.pixelsPerMm(), before * 3, 1e-9);

    ZoomState saved = cam.zoomState();
    cam.zoomOutStep();
    EXPECT_NEAR(cam.pixelsPerMm(), before * 1.5, 1e-9);
    cam.setZoomState(saved);
    EXPECT_NEAR(cam.project(target).x, q.x, 1e-9);
}

TEST(Camera, OrientationIsNormalisedAndRotationFollowsTheMouse)
{
    Camera cam;
    cam.setOrientation(-90, 380);
    EXPECT_DOUBLE_EQ(cam.psi(), 270);
    EXPECT_DOUBLE_EQ(cam.fita(), 20);
    cam.setOrientation(10, 60);
    cam.rotateBy(20, -10);
    EXPECT_DOUBLE_EQ(cam.psi(), 0);
    EXPECT_DOUBLE_EQ(cam.fita(), 65);

    // Dragging on over the top keeps turning: the view comes out upside down
    // on the far side instead of sticking at the pole.
    Camera over = cameraOnBox(-90, 10);
    Vec3 before = over.project({0, 5, 0});
    over.rotateBy(0, 40); // fita 10 - 20 = -10, i.e. 350
    EXPECT_DOUBLE_EQ(over.fita(), 350);
    Vec3 after = over.project({0, 5, 0});
    EXPECT_LT(before.y, 150); // +Y was up on screen
    EXPECT_LT(after.y, 150);  // still up: just past the top, not flipped back
}

TEST(Camera, UnprojectGoesBackToTheWorldPoint)
{
    Camera camera;
    Bounds b;
    b.add({-10, 0, 5});
    b.add({30, 20, 40});
    camera.setBounds(b);
    camera.setViewport(320, 200);
    camera.setOrientation(-35, 70);
    camera.zoomToRectangle(40, 30, 100, 80); // zoomed and panned
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{30, 20, 40}, Vec3{-7, 13, 22}}) {
        Vec3 s = camera.project(p);
        Vec3 back = camera.unproject(s.x, s.y, s.z);
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
        EXPECT_NEAR(back.z, p.z, 1e-3);
    }
}
