// Frames per second of the machining views on this machine's OpenGL, and the
// time to the first off-screen image. Run under xvfb-run where there is no
// display.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <cmath>
#include <memory>

#include "SampleScenes.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SceneBounds.h"

using namespace talvora::render;

namespace {

Camera frameAt(const Scene& scene, double psi, double fita)
{
    Camera c;
    c.setBounds(sceneBounds(scene));
    c.setOrientation(psi, fita);
    c.setViewport(1280, 720);
    return c;
}

void runFrames(benchmark::State& state, const Scene& scene, Camera camera)
{
    OffscreenRenderer renderer;
    renderer.draw(scene, camera); // meshes are built once, before timing
    renderer.finish();
    for (auto _ : state) {
        // A slow turn, as while the student drags the view: meshes stay.
        camera.setOrientation(camera.psi() + 0.5, camera.fita());
        renderer.draw(scene, camera);
        renderer.finish();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["triangles"] = double(renderer.lastFrame().triangles);
    state.counters["overhang_triangles"] = double(renderer.lastFrame().overhangTriangles);
}

// The scene as the views drew it before overhangs: every column full from
// the floor to the top of its material.
Scene filledIn(Scene s)
{
    for (auto& tile : s.mill.overhangs) {
        for (const Overhang& o : tile) s.mill.at(o.ix, o.iy) = o.top;
        tile.clear();
    }
    return s;
}

// Dovetail slot column (ix, iy) of dovetailBlock: the flank's height over the
// slot's floor, or 0 outside the flanks.
void cutDovetailColumn(HeightField& field, int ix, int iy, double axisX)
{
    const double d = std::fabs(field.x0 + (ix + 0.5) * field.cell - axisX);
    if (d >= 6) return;
    field.at(ix, iy) = -8;
    if (d >= 3) field.overhangs[field.tileOf(ix, iy)].push_back({ix, iy, float(-8 + (6 - d) * 4 / 3), 0});
}

// A milled block with detail in every tile: the stock alone would need far
// more than the triangle budget, so this is the budgeted worst case.
void BM_MillFrame1280x720(benchmark::State& state)
{
    const Scene scene = samples::finishedBlock(0.5);
    runFrames(state, scene, frameAt(scene, -60, 60));
}
BENCHMARK(BM_MillFrame1280x720)->Unit(benchmark::kMillisecond)->UseRealTime();

// Frames while the job plays: between two frames the cutter has gone on
// along a raster line, changing the columns of a few tiles, which are meshed
// again before drawing.
void BM_MillFrameWhileCutting1280x720(benchmark::State& state)
{
    Scene scene = samples::finishedBlock(0.5);
    HeightField& field = scene.mill;
    const Camera camera = frameAt(scene, -60, 60);
    OffscreenRenderer renderer;
    renderer.draw(scene, camera);
    renderer.finish();
    int x = 0, y = 100, meshed = 0;
    for (auto _ : state) {
        // 6 mm of a 6 mm wide slot, 1 mm deeper than before.
        for (int iy = y - 30; iy < y + 30; ++iy)
            for (int ix = x; ix < x + 60; ++ix) field.at(ix, iy) -= 1.0f;
        field.markChanged(x, y - 30, x + 59, y + 29);
        x += 60;
        if (x + 60 > field.nx) {
            x = 0;
            y = y + 100 < field.ny - 30 ? y + 100 : 100;
        }
        renderer.draw(scene, camera);
        renderer.finish();
        meshed += renderer.lastFrame().tilesMeshed;
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["tiles_meshed_per_frame"] = double(meshed) / double(state.iterations());
}
BENCHMARK(BM_MillFrameWhileCutting1280x720)->Unit(benchmark::kMillisecond)->UseRealTime();

// A 100 mm dovetail slot at 0.1 mm columns, along Y or turned by the first
// argument in degrees; second argument 0 draws it as before, without the
// cavity, 1 with the overhangs.
void BM_DovetailFrame1280x720(benchmark::State& state)
{
    const Scene cut = samples::dovetailBlock(100, 0.1, double(state.range(0)));
    const Scene scene = state.range(1) ? cut : filledIn(cut);
    runFrames(state, scene, frameAt(scene, -60, 60));
}
BENCHMARK(BM_DovetailFrame1280x720)
    ->ArgsProduct({{0, 30}, {0, 1}})
    ->ArgNames({"angle", "overhangs"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Frames while a dovetail cutter goes along the block: between two frames it
// cuts 6 mm more of the slot, changing the ground and the overhangs of a few
// tiles; each slot is cut in one of three places across the block.
void BM_DovetailFrameWhileCutting1280x720(benchmark::State& state)
{
    const Scene uncut = samples::dovetailBlock(100, 0.1);
    Scene scene = filledIn(uncut);
    for (float& h : scene.mill.top) h = 0;
    const Scene start = scene;
    const Camera camera = frameAt(scene, -60, 60);
    OffscreenRenderer renderer;
    renderer.draw(scene, camera);
    renderer.finish();
    const double slotAxes[3] = {20, 50, 80};
    int slot = 0, y = 0, meshed = 0;
    for (auto _ : state) {
        HeightField& field = scene.mill;
        for (int iy = y; iy < y + 60 && iy < field.ny; ++iy)
            for (int ix = 0; ix < field.nx; ++ix) cutDovetailColumn(field, ix, iy, slotAxes[slot]);
        const int axis = int(std::lround((slotAxes[slot] - field.x0) / field.cell));
        field.markChanged(axis - 61, y, axis + 61, y + 59);
        renderer.draw(scene, camera);
        renderer.finish();
        meshed += renderer.lastFrame().tilesMeshed;
        y += 60;
        if (y >= field.ny) {
            y = 0;
            if (++slot == 3) {
                // All three slots cut: start again from the uncut block, untimed.
                state.PauseTiming();
                slot = 0;
                scene = start;
                scene.mill.markChanged(0, 0, scene.mill.nx - 1, scene.mill.ny - 1);
                renderer.draw(scene, camera);
                renderer.finish();
                state.ResumeTiming();
            }
        }
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["tiles_meshed_per_frame"] = double(meshed) / double(state.iterations());
    state.counters["overhang_triangles"] = double(renderer.lastFrame().overhangTriangles);
}
BENCHMARK(BM_DovetailFrameWhileCutting1280x720)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LatheSectionFrame1280x720(benchmark::State& state)
{
    Scene scene = samples::turnedPart();
    scene.section = LatheSection::ThreeQuarter;
    scene.lathe.threads.push_back({-15, -2, 1.5, 30, 28.16, false});
    runFrames(state, scene, frameAt(scene, 30, 65));
}
BENCHMARK(BM_LatheSectionFrame1280x720)->Unit(benchmark::kMillisecond)->UseRealTime();

// From nothing to a PNG of the cut part: context, framebuffer, meshing of
// every tile, drawing, read-back and encoding.
void BM_OffscreenImageFromStart(benchmark::State& state)
{
    const Scene scene = samples::finishedBlock(0.5);
    for (auto _ : state) {
        OffscreenRenderer renderer;
        QImage image = renderer.render(scene, frameAt(scene, -60, 60));
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        image.save(&png, "PNG");
        benchmark::DoNotOptimize(png.size());
    }
}
BENCHMARK(BM_OffscreenImageFromStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
