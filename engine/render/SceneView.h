// An on-screen view of the machining scene. The simulation window embeds
// one per engine view and drives orientation and zoom through it; the view
// itself is transparent for the mouse, so the window beneath it decides what
// a press or a drag means.
#pragma once

#include <QOpenGLWidget>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"

namespace talvora::render {

class SceneView : public QOpenGLWidget {
    Q_OBJECT
public:
    explicit SceneView(QWidget* parent = nullptr);
    ~SceneView() override;

    // Shows a new snapshot. The view frames it when asked to, or when it is
    // the first scene shown.
    void setScene(std::shared_ptr<const Scene> scene, bool frame = false);
    std::shared_ptr<const Scene> scene() const { return scene_; }

    Camera& camera() { return camera_; }
    const Camera& camera() const { return camera_; }
    RenderOptions& options() { return renderer_.options(); }
    const FrameStats& lastFrame() const { return renderer_.lastFrame(); }
    // Views of one scene share what its tiles are (see SceneRenderer).
    void shareTiles(std::shared_ptr<TileCache> cache) { renderer_.shareTiles(std::move(cache)); }

    void setOrientation(double psi, double fita);
    void rotateBy(int dx, int dy);
    void zoomToRectangle(const QRect& pixels);
    void zoomOutStep();
    void setZoomState(const ZoomState& state);

    // The point of the stock under pixel `at` (widget coordinates), read
    // from the depth of the stock drawn alone; nothing where the pixel shows
    // no stock or the view was never shown.
    std::optional<Vec3> stockPointAt(const QPoint& at);
    // paintGL calls so far.
    std::uint64_t frames() const { return frames_; }

signals:
    void orientationChanged(double psi, double fita);

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

private:
    void releaseGL();

    std::shared_ptr<const Scene> scene_;
    Camera camera_;
    SceneRenderer renderer_;
    bool framed_ = false;
    std::uint64_t frames_ = 0;
};

// The surface format the views and off-screen images ask for.
QSurfaceFormat renderSurfaceFormat();

} // namespace talvora::render
