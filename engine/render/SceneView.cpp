/*
 * A Qt OpenGL widget that holds a shared scene snapshot, a camera and a renderer. The setters
 * change the scene or the camera and then call update(), and paintGL redraws with the viewport
 * recomputed from the widget size in device pixels. GL resources live in the renderer and are
 * released with the context current, either when the context announces its destruction or when the
 * widget is destroyed. stockPointAt draws the stock alone and reads back one depth value to
 * recover a world point.
 */
#include "engine/render/SceneView.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QSurfaceFormat>
#include <QtGlobal>
#include <exception>

#include "engine/render/SceneBounds.h"

namespace talvora::render {

// Requests an OpenGL 3.3 core context with a 24-bit depth buffer; that depth buffer is what
// stockPointAt reads back.
QSurfaceFormat renderSurfaceFormat()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    return format;
}

SceneView::SceneView(QWidget* parent) : QOpenGLWidget(parent)
{
    setFormat(renderSurfaceFormat());
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

SceneView::~SceneView()
{
    // The base class destroys the context after this object is gone; its
    // signal must not reach us then.
    if (context()) disconnect(context(), nullptr, this, nullptr);
    releaseGL();
}

void SceneView::releaseGL()
{
    // Before initializeGL there is no context and nothing to release; makeCurrent is needed
    // because the renderer's GL objects are deleted in the current context.
    if (!context()) return;
    makeCurrent();
    renderer_.release();
    doneCurrent();
}

void SceneView::setScene(std::shared_ptr<const Scene> scene, bool frame)
{
    scene_ = std::move(scene);
    // A null scene leaves the framing and framed_ untouched, so if the first scene given is null,
    // the first non-null one is still framed.
    if (scene_ && (frame || !framed_)) {
        camera_.setBounds(sceneBounds(*scene_));
        framed_ = true;
    }
    update();
}

void SceneView::setOrientation(double psi, double fita)
{
    camera_.setOrientation(psi, fita);
    // The signal reports the camera's own psi and fita after the change, not the arguments.
    emit orientationChanged(camera_.psi(), camera_.fita());
    update();
}

void SceneView::rotateBy(int dx, int dy)
{
    camera_.rotateBy(dx, dy);
    emit orientationChanged(camera_.psi(), camera_.fita());
    update();
}

void SceneView::zoomToRectangle(const QRect& pixels)
{
    // The rectangle is in logical pixels and the camera works in device pixels; at ratio 2, a
    // rectangle at (10, 20) sized 30×40 becomes (20, 40) sized 60×80, with int() truncating.
    const double ratio = devicePixelRatioF();
    camera_.zoomToRectangle(int(pixels.left() * ratio), int(pixels.top() * ratio), int(pixels.width() * ratio),
                            int(pixels.height() * ratio));
    update();
}

void SceneView::zoomOutStep()
{
    camera_.zoomOutStep();
    update();
}

void SceneView::setZoomState(const ZoomState& state)
{
    camera_.setZoomState(state);
    update();
}

void SceneView::initializeGL()
{
    renderer_.initialize();
    // The context can go away (re-parenting); the meshes go with it.
    connect(
        context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] { releaseGL(); }, Qt::DirectConnection);
}

void SceneView::resizeGL(int w, int h)
{
    const double ratio = devicePixelRatioF();
    // Scaled the same way as in paintGL, so both agree on the viewport.
    camera_.setViewport(int(w * ratio), int(h * ratio));
}

std::optional<Vec3> SceneView::stockPointAt(const QPoint& at)
{
    // With no scene, no GL context yet, or a point outside the widget, there is nothing to read.
    if (!scene_ || !isValid() || !rect().contains(at)) return std::nullopt;
    const double ratio = devicePixelRatioF();
    makeCurrent();
    // Set from the current size so the projection matches the depth buffer the stock is drawn
    // into.
    camera_.setViewport(int(width() * ratio), int(height() * ratio));
    const int x = int(at.x() * ratio), y = int(at.y() * ratio);
    // Starts at the far-plane value 1, so a throw before the read counts as no stock.
    float depth = 1;
    try {
        renderer_.renderStock(*scene_, camera_);
        // GL rows count from the bottom: with a height of 600, widget row y 0 reads GL row 599.
        context()->functions()->glReadPixels(x, camera_.height() - 1 - y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    } catch (const std::exception& e) {
        qWarning("stock not drawn: %s", e.what());
    }
    doneCurrent();
    update(); // the picture drawn for the depth is not the view's
    // A depth of 1 is the cleared far plane, so the pixel shows no stock.
    if (depth >= 1.0f) return std::nullopt;
    // Unprojects the pixel centre, with depth mapped from the [0, 1] window range to the [-1, 1]
    // device range; a depth of 0.5 gives 0.
    return camera_.unproject(x + 0.5, y + 0.5, depth * 2.0 - 1.0);
}

void SceneView::paintGL()
{
    ++frames_;
    const double ratio = devicePixelRatioF();
    camera_.setViewport(int(width() * ratio), int(height() * ratio));
    // A static empty scene is used when none is set, so the renderer always receives a scene
    // reference.
    static const Scene kEmpty;
    try {
        renderer_.render(scene_ ? *scene_ : kEmpty, camera_);
    } catch (const std::exception& e) {
        // A malformed scene must not take the window down: show it empty.
        qWarning("scene not drawn: %s", e.what());
        renderer_.render(kEmpty, camera_);
    }
}

} // namespace talvora::render
