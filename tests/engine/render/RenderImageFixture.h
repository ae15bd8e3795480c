// A shared off-screen renderer for the picture tests, with helpers to look
// at the pixel where a world point lands.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <cmath>
#include <memory>

#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SceneBounds.h"

namespace talvora::render {

class RenderImage : public ::testing::Test {
protected:
    // argc and argv are static because QApplication keeps them for its whole life; a QApplication
    // is made only when none exists yet.
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "render_image_tests";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
        renderer = std::make_unique<OffscreenRenderer>();
    }
    static void TearDownTestSuite() { renderer.reset(); }

    // The camera frames the whole scene's bounds, at 400 x 300 unless a size is given.
    static Camera frame(const Scene& scene, double psi, double fita, int w = 400, int h = 300)
    {
        Camera c;
        c.setBounds(sceneBounds(scene));
        c.setOrientation(psi, fita);
        c.setViewport(w, h);
        return c;
    }
    static QColor pixelAt(const QImage& image, const Camera& cam, const Vec3& world)
    {
        // The projected x and y are truncated to the pixel's integer column and row.
        Vec3 p = cam.project(world);
        return image.pixelColor(int(p.x), int(p.y));
    }
    static bool isBackground(const QColor& c)
    {
        const Rgb& b = renderer->options().background;
        // Each channel, taken as 0..1, must lie within 0.02 of the background colour.
        return std::abs(c.redF() - b.r) < 0.02 && std::abs(c.greenF() - b.g) < 0.02 && std::abs(c.blueF() - b.b) < 0.02;
    }
    // Section colour is told apart by red exceeding both green and blue by more than 40 of 255.
    static bool isSection(const QColor& c) { return c.red() > c.green() + 40 && c.red() > c.blue() + 40; }

    inline static std::unique_ptr<OffscreenRenderer> renderer;
};

} // namespace talvora::render
