/*
 * Keeps an off-screen surface and an OpenGL context, made current in the constructor, plus a
 * framebuffer sized to the last camera's viewport. render runs draw, whose prepare makes the
 * context current and binds the framebuffer before SceneRenderer draws; render then reads the
 * pixels back. renderScenePng frames the scene bounds with a camera and turns any thrown error
 * into false plus a message.
 */
#include "engine/render/OffscreenRenderer.h"

#include <QOpenGLFunctions>
#include <exception>
#include <stdexcept>

#include "engine/render/SceneBounds.h"
#include "engine/render/SceneView.h"

namespace talvora::render {

OffscreenRenderer::OffscreenRenderer(int samples) : samples_(samples)
{
    const QSurfaceFormat format = renderSurfaceFormat();
    surface_.setFormat(format);
    surface_.create();
    context_.setFormat(format);
    // Each step runs only if the one before succeeded, so the context is made current only on a
    // valid surface.
    if (!surface_.isValid() || !context_.create() || !context_.makeCurrent(&surface_))
        throw std::runtime_error("no OpenGL context for off-screen rendering");
    renderer_.initialize();
}

OffscreenRenderer::~OffscreenRenderer()
{
    if (context_.makeCurrent(&surface_)) {
        renderer_.release();
        fbo_.reset();
        context_.doneCurrent();
    }
}

void OffscreenRenderer::prepare(const Camera& camera)
{
    if (!context_.makeCurrent(&surface_)) throw std::runtime_error("OpenGL context lost");
    const QSize size(camera.width(), camera.height());
    // The framebuffer is remade only when the viewport size changes, and the old one is freed
    // first while the context is current.
    if (!fbo_ || fbo_->size() != size) {
        fbo_.reset();
        QOpenGLFramebufferObjectFormat format;
        format.setAttachment(QOpenGLFramebufferObject::Depth);
        format.setSamples(samples_);
        fbo_ = std::make_unique<QOpenGLFramebufferObject>(size, format);
        if (!fbo_->isValid()) throw std::runtime_error("off-screen framebuffer could not be made");
    }
    fbo_->bind();
}

void OffscreenRenderer::draw(const Scene& scene, const Camera& camera)
{
    prepare(camera);
    renderer_.render(scene, camera);
}

void OffscreenRenderer::finish() { context_.functions()->glFinish(); }

QImage OffscreenRenderer::render(const Scene& scene, const Camera& camera)
{
    draw(scene, camera);
    // Passing true makes toImage return rows top-down, as QImage expects.
    return fbo_->toImage(true);
}

bool renderScenePng(const Scene& scene, double psi, double fita, int width, int height, const QString& path,
                    QString* error)
{
    try {
        Camera camera;
        camera.setBounds(sceneBounds(scene));
        camera.setOrientation(psi, fita);
        camera.setViewport(width, height);
        OffscreenRenderer renderer(4);
        QImage image = renderer.render(scene, camera);
        if (!image.save(path, "PNG")) {
            if (error) *error = QStringLiteral("cannot write %1").arg(path);
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        if (error) *error = QString::fromStdString(e.what());
        return false;
    }
}

} // namespace talvora::render
