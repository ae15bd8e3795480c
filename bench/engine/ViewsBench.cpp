// Frames per second of four engine views of a mill job while it plays, through PDR_Server as the
// simulation window drives them: a 1280 x 720 window in quarters, one view in each, the job played
// at the window's speed. Every paint of a view is a frame; the rate is all four views' frames over
// the wall time of the play; the processor time per frame counts every thread of the process, the
// renderer's among them. Run under xvfb-run where there is no display.
#include <benchmark/benchmark.h>

#include "EngineTestFiles.h"
#include "PdrApi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QOpenGLWidget>
#include <QTest>

#include <array>
#include <ctime>
#include <dlfcn.h>
#include <sstream>

using namespace talvora::engine;
namespace pdr = talvora::pdr;

namespace {

using PdrServer = std::intptr_t (*)(int, std::intptr_t, std::intptr_t, std::intptr_t);

std::intptr_t pumping(int type, std::intptr_t, std::intptr_t)
{
    if (type == 1) QApplication::processEvents();
    return 0;
}

std::intptr_t ptr(const void* p) { return reinterpret_cast<std::intptr_t>(p); }

double processSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// A 100 x 80 x 30 block faced 3 mm deep in zig-zag passes with a 10 mm cutter, 5 mm apart.
std::string facingStream()
{
    std::ostringstream s;
    s << test::millHeader("0 24000 0.0000 0.0000 0.0000 100.0000 80.0000 30.0000\n") << "2 6000 -1.0000\n"
      << test::millToolRecord(2, 0, 1, 10) << "3 7001 -10 0 40\n4 6000 1000\n";
    const double z = 27;
    int line = 5;
    s << line++ << " 7001 -10 0 " << z << "\n";
    for (double y = 0; y <= 80; y += 5) {
        const bool forth = int(y / 5) % 2 == 0;
        s << line << " 7001 " << (forth ? 110 : -10) << " " << y << " " << z << "\n";
        s << line++ << " 7001 " << (forth ? 110 : -10) << " " << y + 5 << " " << z << "\n";
    }
    s << line << " 13002\n";
    return s.str();
}

void BM_FourMillViewsWhilePlaying(benchmark::State& state)
{
    static int argc = 1;
    static char name[] = "views-bench";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    void* library = dlopen(TALVORA_PROGRAM_DIR "/Pdr.so", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        state.SkipWithError(dlerror());
        return;
    }
    auto server = reinterpret_cast<PdrServer>(dlsym(library, "PDR_Server"));
    pdr::StartRecord start{};
    start.callback = &pumping;
    server(pdr::command::Start, 1, ptr(&start), 196608);
    test::JobFolder folder;
    const std::string job = folder.job(test::millSetup(), facingStream()).string();
    if (server(pdr::command::LoadJob, 1, ptr(job.c_str()), 0) != 0) {
        state.SkipWithError("job not loaded");
        return;
    }

    QWidget window;
    window.resize(1280, 720);
    std::array<QWidget*, 4> panels{};
    std::array<std::intptr_t, 4> views{};
    std::array<PaintCounter, 4> counters;
    const float orientations[4][2] = {{-60, 60}, {-90, 0}, {-90, 90}, {0, 90}};
    for (int i = 0; i < 4; ++i) {
        panels[i] = new QWidget(&window);
        panels[i]->setGeometry((i % 2) * 640, (i / 2) * 360, 640, 360);
    }
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("no display");
        return;
    }
    for (int i = 0; i < 4; ++i) {
        float psi = orientations[i][0], fita = orientations[i][1];
        server(pdr::view::SetOrientation, -1, ptr(&psi), ptr(&fita));
        views[i] = server(i == 0 ? pdr::view::CreateFirst : pdr::view::CreateFurther, 5, 0, ptr(panels[i]));
        panels[i]->findChild<QOpenGLWidget*>()->installEventFilter(&counters[i]);
    }
    server(pdr::view::ViewsCreated, 0, 1, 0);
    server(pdr::command::SetSpeed, 5, 70, 0);
    QApplication::processEvents();

    int frames = 0;
    double seconds = 0, processor = 0;
    for (auto _ : state) {
        server(pdr::command::Rewind, 0, 0, 0);
        QApplication::processEvents();
        for (auto& c : counters) c.paints = 0;
        QElapsedTimer clock;
        clock.start();
        const double processorAtStart = processSeconds();
        server(pdr::command::Play, -1, 0, 0);
        QApplication::processEvents();
        seconds += clock.nsecsElapsed() / 1e9;
        processor += processSeconds() - processorAtStart;
        for (const auto& c : counters) frames += c.paints;
    }
    state.counters["fps_all_views"] = frames / seconds;
    state.counters["fps_per_view"] = frames / seconds / 4;
    state.counters["cpu_ms_per_frame"] = 1000 * processor / frames;
    state.counters["play_s"] = seconds / double(state.iterations());
    for (std::intptr_t v : views) server(pdr::view::Destroy, v, 0, 0);
    server(pdr::command::Shutdown, 0, 0, 0);
}

} // namespace

BENCHMARK(BM_FourMillViewsWhilePlaying)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
