// An orthographic camera looking at the scene's bounding box from the
// orientation (psi, fita) in degrees, both kept in [0, 360): psi turns about
// the vertical world Z axis, fita is the angle from the vertical (0 looks
// straight down, 90 looks horizontally, 180 looks up). psi -90, fita 90 is the front view with X to the right and
// Z up. At zoom 1 the box's diagonal fills 90 % of the smaller side.
#pragma once

#include "engine/core/Scene.h"
#include "engine/render/Matrix.h"

namespace talvora::render {

struct Bounds {
    Vec3 min{1e300, 1e300, 1e300};
    Vec3 max{-1e300, -1e300, -1e300};

    bool valid() const { return min.x <= max.x && min.y <= max.y && min.z <= max.z; }
    void add(const Vec3& p);
    Vec3 center() const;
    double diagonal() const;
};

// What zooming and panning changed, so a view can go back to it.
struct ZoomState {
    double zoom = 1;
    double panX = 0; // view-plane offset of the centre, mm
    double panY = 0;
};

class Camera {
public:
    void setOrientation(double psi, double fita);
    double psi() const { return psi_; }
    double fita() const { return fita_; }
    // Turns the view as a mouse drag of (dx, dy) pixels would.
    void rotateBy(int dx, int dy);

    void setBounds(const Bounds& b) { bounds_ = b; }
    const Bounds& bounds() const { return bounds_; }
    void setViewport(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    ZoomState zoomState() const { return zoom_; }
    void setZoomState(const ZoomState& z) { zoom_ = z; }
    // Zooms so the pixel rectangle fills the view (kept square, centred).
    void zoomToRectangle(int left, int top, int width, int height);
    void zoomOutStep();

    double pixelsPerMm() const;
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;
    Mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }
    // World point to pixel (x right, y down, origin top left); z is the depth
    // in [-1, 1], smaller is nearer.
    Vec3 project(const Vec3& world) const;
    // The inverse: pixel (x, y) at depth z in [-1, 1] back to the world.
    Vec3 unproject(double x, double y, double z) const;
    // Direction from the scene towards the eye.
    Vec3 eyeDirection() const;

private:
    double psi_ = -60;
    double fita_ = 60;
    Bounds bounds_;
    ZoomState zoom_;
    int width_ = 1;
    int height_ = 1;
};

} // namespace talvora::render
