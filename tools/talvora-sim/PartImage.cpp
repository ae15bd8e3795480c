/*
 * Loads a job into an engine, plays it to its end and draws the resulting scene off screen into a
 * 1024 by 768 picture split among one to four views. Each view is a camera framing the whole scene
 * from a preset angle, with a grey border. The layout helper gives each view its rectangle and
 * angles; the writer returns an empty text or the failure text, and catches exceptions from the
 * drawing.
 */
#include "PartImage.h"

#include "core/Engine.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SceneBounds.h"

#include <QGuiApplication>
#include <QPainter>

#include <cstdlib>
#include <memory>

namespace fs = std::filesystem;

namespace talvora::sim {
namespace {

constexpr int kWidth = 1024, kHeight = 768;

struct Vista {
    QRect area;
    double psi, fita;
};

// The arrangement of the simulation window for n views, with its presets: 3D, XZ, XY, YZ.
std::vector<Vista> vistas(int n, bool lathe)
{
    // The right and bottom tiles take kWidth - w2 and kHeight - h2, so the tiles always fill the
    // picture exactly.
    const int w2 = kWidth / 2, h2 = kHeight / 2;
    const double psiXZ = lathe ? 0 : -90;
    // Only the XZ preset depends on the machine: psi 0 on a lathe, -90 otherwise.
    const Vista v3d{{}, -60, 60}, vXZ{{}, psiXZ, 90}, vXY{{}, -90, 0}, vYZ{{}, 0, 90};
    std::vector<Vista> views;
    switch (n) {
    case 1:
        views = {v3d};
        views[0].area = QRect(0, 0, kWidth, kHeight);
        break;
    case 2:
        views = {v3d, vXZ};
        views[0].area = QRect(0, 0, w2, kHeight);
        views[1].area = QRect(w2, 0, kWidth - w2, kHeight);
        break;
    case 3:
        views = {v3d, vXZ, vXY};
        views[0].area = QRect(0, 0, w2, kHeight);
        views[1].area = QRect(w2, 0, kWidth - w2, h2);
        views[2].area = QRect(w2, h2, kWidth - w2, kHeight - h2);
        break;
    // Four views, and also any other count, 0 and negative values included.
    default:
        views = {v3d, vXZ, vXY, vYZ};
        views[0].area = QRect(0, 0, w2, h2);
        views[1].area = QRect(w2, 0, kWidth - w2, h2);
        views[2].area = QRect(0, h2, w2, kHeight - h2);
        views[3].area = QRect(w2, h2, kWidth - w2, kHeight - h2);
        break;
    }
    return views;
}

} // namespace

std::string EscribirImagen(const fs::path& trabajo, const fs::path& imagen, int vistasPedidas)
{
    // Without a display, Qt draws off screen.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int argc = 1;
    char name[] = "talvora-sim";
    char* argv[] = {name, nullptr};
    std::unique_ptr<QGuiApplication> application;
    // A QGuiApplication is made only if the process has none; declared before the engine and
    // renderer, it is destroyed after them.
    if (!QGuiApplication::instance()) application = std::make_unique<QGuiApplication>(argc, argv);

    engine::Engine engine;
    engine.setSpeed(100);
    if (engine.loadJob(trabajo) != 0)
        return "the engine could not load " + trabajo.string() + ": " + engine.lastError();
    // Keeps calling play while it answers StopMode; any other result ends play-back.
    while (engine.play() == engine::PlayResult::StopMode) {}
    render::Scene scene;
    engine.fillScene(scene);

    // Machine code 103 selects the lathe layout, which caps the views at two; e.g. 4 asked for
    // gives 2, while other machines keep the number asked for.
    const bool lathe = engine.machineCode() == 103;
    const int n = lathe ? std::min(vistasPedidas, 2) : vistasPedidas;
    try {
        render::OffscreenRenderer renderer;
        QImage picture(kWidth, kHeight, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        for (const Vista& v : vistas(n, lathe)) {
            render::Camera camera;
            // Every view is set to the bounds of the whole scene, so each one frames the entire
            // part.
            camera.setBounds(render::sceneBounds(scene));
            camera.setOrientation(v.psi, v.fita);
            camera.setViewport(v.area.width(), v.area.height());
            painter.drawImage(v.area.topLeft(), renderer.render(scene, camera));
            painter.setPen(Qt::gray);
            // Shrinking by one pixel keeps the right and bottom edges of the border inside the
            // tile.
            painter.drawRect(v.area.adjusted(0, 0, -1, -1));
        }
        painter.end();
        if (!picture.save(QString::fromStdString(imagen.string()), "PNG")) return "cannot write " + imagen.string();
    } catch (const std::exception& error) {
        return error.what();
    }
    return {};
}

} // namespace talvora::sim
