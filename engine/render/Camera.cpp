/*
 * Turns the orientation angles, scene bounds, viewport and zoom state into an orthographic view
 * and projection, and maps points between world and pixels. The view is centred on the bounds'
 * centre, with right, up and back axes derived from psi and fita. The projection scales by pixels
 * per millimetre and shifts by the pan. Every matrix and mapping reads the current bounds,
 * viewport and zoom, so changing any of them moves the picture.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Mesh.h"

namespace talvora::render {

namespace {
constexpr double kDegree = 3.14159265358979323846 / 180.0;
constexpr double kDegreesPerPixel = 0.5;
constexpr double kFill = 0.9;

double normalizedAngle(double a)
{
    // fmod keeps the sign of a, so -60 stays -60 here and becomes 300 after the shift.
    a = std::fmod(a, 360.0);
    return a < 0 ? a + 360.0 : a;
}
} // namespace

void Bounds::add(const Vec3& p)
{
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

Vec3 Bounds::center() const { return valid() ? (min + max) * 0.5 : Vec3{}; }

double Bounds::diagonal() const
{
    double d = valid() ? length(max - min) : 0;
    // Empty or point-sized bounds fall back to 100 mm, so pixelsPerMm and the depth range never
    // divide by zero.
    return d > 1e-6 ? d : 100.0;
}

void Camera::setOrientation(double psi, double fita)
{
    // Past 180 the eye goes on over the top and the view turns upside down,
    // as a continued drag would take it.
    psi_ = normalizedAngle(psi);
    fita_ = normalizedAngle(fita);
}

// Dragging right lowers psi; at half a degree per pixel, a 10-pixel drag turns the view 5 degrees.
void Camera::rotateBy(int dx, int dy) { setOrientation(psi_ - dx * kDegreesPerPixel, fita_ - dy * kDegreesPerPixel); }

void Camera::setViewport(int width, int height)
{
    // Clamped to 1 so the divisions by width and height in project and unproject stay finite.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

void Camera::zoomToRectangle(int left, int top, int width, int height)
{
    if (width <= 0 || height <= 0) return;
    // Taken before the zoom changes, so the pan offset is converted at the scale the rectangle was
    // drawn in.
    double ppm = pixelsPerMm();
    // The rectangle's centre becomes the view's centre.
    double cx = left + width / 2.0 - width_ / 2.0;
    double cy = top + height / 2.0 - height_ / 2.0;
    zoom_.panX += cx / ppm;
    // Pixel y grows downwards while panY grows upwards, hence the minus.
    zoom_.panY -= cy / ppm;
    // The smaller ratio keeps the whole rectangle in view: 200 by 100 pixels in an 800 by 600 view
    // zooms by min(4, 6) = 4.
    zoom_.zoom *= std::min(double(width_) / width, double(height_) / height);
}

void Camera::zoomOutStep() { zoom_.zoom /= 2.0; }

// For an 800 by 600 view with empty bounds (diagonal 100) at zoom 1: 0.9 * 600 / 100 = 5.4 pixels
// per mm.
double Camera::pixelsPerMm() const { return kFill * std::min(width_, height_) / bounds_.diagonal() * zoom_.zoom; }

Vec3 Camera::eyeDirection() const
{
    double p = psi_ * kDegree, f = fita_ * kDegree;
    // fita 0 gives (0, 0, 1), the eye straight above; psi 0 with fita 90 gives (1, 0, 0).
    return {std::sin(f) * std::cos(p), std::sin(f) * std::sin(p), std::cos(f)};
}

Mat4 Camera::viewMatrix() const
{
    double p = psi_ * kDegree;
    Vec3 back = eyeDirection();
    Vec3 right{-std::sin(p), std::cos(p), 0};
    Vec3 up = cross(back, right);
    Vec3 c = bounds_.center();
    Mat4 v;
    const Vec3 axes[3] = {right, up, back};
    for (int row = 0; row < 3; ++row) {
        v.at(row, 0) = float(axes[row].x);
        v.at(row, 1) = float(axes[row].y);
        v.at(row, 2) = float(axes[row].z);
        // This translation puts the bounds' centre at the view origin.
        v.at(row, 3) = float(-dot(axes[row], c));
    }
    return v;
}

Mat4 Camera::projectionMatrix() const
{
    double ppm = pixelsPerMm();
    double halfW = width_ / 2.0 / ppm, halfH = height_ / 2.0 / ppm;
    // Depth covers the whole scene and tools or fixtures well outside it.
    double depth = bounds_.diagonal() * 4;
    Mat4 pr;
    pr.at(0, 0) = float(1 / halfW);
    pr.at(1, 1) = float(1 / halfH);
    // View depths within 4 diagonals of the centre map into [-1, 1], with points nearer the eye
    // getting the smaller value.
    pr.at(2, 2) = float(-1 / depth);
    pr.at(0, 3) = float(-zoom_.panX / halfW);
    pr.at(1, 3) = float(-zoom_.panY / halfH);
    return pr;
}

Vec3 Camera::project(const Vec3& world) const
{
    Vec3 ndc = viewProjection().transformPoint(world);
    return {(ndc.x + 1) / 2 * width_, (1 - ndc.y) / 2 * height_, ndc.z};
}

Vec3 Camera::unproject(double x, double y, double z) const
{
    const double ppm = pixelsPerMm();
    const double halfW = width_ / 2.0 / ppm, halfH = height_ / 2.0 / ppm;
    const double viewX = (x / width_ * 2 - 1) * halfW + zoom_.panX;
    const double viewY = (1 - y / height_ * 2) * halfH + zoom_.panY;
    // Undoes the depth scale of projectionMatrix, -1 / (4 diagonals).
    const double viewZ = -z * bounds_.diagonal() * 4;
    const double p = psi_ * kDegree;
    const Vec3 back = eyeDirection();
    const Vec3 right{-std::sin(p), std::cos(p), 0};
    const Vec3 up = cross(back, right);
    return bounds_.center() + right * viewX + up * viewY + back * viewZ;
}

} // namespace talvora::render
