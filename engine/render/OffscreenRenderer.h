// Renders scenes to images without a window, for the command line, the
// printed report and tests. Needs a QGuiApplication; on X11 builds of Qt the
// platform must reach a display (run under Xvfb where there is none).
#pragma once

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QString>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"

namespace talvora::render {

class OffscreenRenderer {
public:
    // `samples` above 0 smooths edges by multisampling. Throws
    // std::runtime_error when no OpenGL context can be made.
    explicit OffscreenRenderer(int samples = 0);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // An image of the camera's viewport size.
    QImage render(const Scene& scene, const Camera& camera);
    // Draws into the off-screen framebuffer without reading it back.
    void draw(const Scene& scene, const Camera& camera);
    void finish();
    RenderOptions& options() { return renderer_.options(); }
    const FrameStats& lastFrame() const { return renderer_.lastFrame(); }

private:
    void prepare(const Camera& camera);

    QOffscreenSurface surface_;
    QOpenGLContext context_;
    std::unique_ptr<QOpenGLFramebufferObject> fbo_;
    SceneRenderer renderer_;
    int samples_ = 0;
};

// Renders the scene framed whole at (psi, fita) into a PNG file, with
// smoothed edges. Returns false with a message when OpenGL or the file fails.
bool renderScenePng(const Scene& scene, double psi, double fita, int width, int height, const QString& path,
                    QString* error);

} // namespace talvora::render
