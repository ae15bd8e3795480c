// The simulation window at 1280 x 720 on this machine's OpenGL: frames per second while the lathe
// example plays with the panels following it, and the time from the open command to the first frame
// of the engine's view. Run under xvfb-run where there is no display.
#include "simulator/TFormSimulador.h"

#include "BenchVentana.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QOpenGLWidget>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace talvora;

namespace {

fs::path workFolder() { return fs::temp_directory_path() / ("talvora-window-bench-" + std::to_string(::getpid())); }

fs::path copyLathe()
{
    const fs::path source = fs::path(TALVORA_PROGRAM_DIR) / "Plantillas" / "Torno" / "EjeTorno";
    const fs::path folder = workFolder() / "jobs";
    fs::create_directories(folder);
    for (const char* extension : {".prj", ".nc", ".txt"})
        fs::copy_file(fs::path(source).concat(extension), folder / fs::path("EjeTorno").concat(extension),
                      fs::copy_options::overwrite_existing);
    return folder / "EjeTorno.prj";
}

QOpenGLWidget* engineView(TFormSimulador& window) { return window.areaGrafica()->findChild<QOpenGLWidget*>(); }

bool open(TFormSimulador& window, const fs::path& prj)
{
    QSignalSpy opened(&window, &TFormSimulador::proyectoAbierto);
    window.AbrirSimulacion(QString::fromStdString(prj.string()));
    return opened.wait(60000) && opened.at(0).at(0).toBool();
}

// Plays the whole job at the speed given by the argument, counting the view's frames.
void BM_FramesWhilePlaying(benchmark::State& state)
{
    TFormSimulador window;
    window.resize(1280, 720);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window) || !open(window, copyLathe())) {
        state.SkipWithError("the lathe example did not open");
        return;
    }
    window.findChild<QScrollBar*>("ScrollBarSpeed")->setValue(static_cast<int>(state.range(0)));
    QOpenGLWidget* view = engineView(window);
    int frames = 0;
    QObject::connect(view, &QOpenGLWidget::frameSwapped, [&] { ++frames; });
    double seconds = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        window.Arrancar();
        if (!QTest::qWaitFor([&] { return window.controlador().estado() == EstadoSesion::Terminado; }, 600000)) {
            state.SkipWithError("the job did not end");
            return;
        }
        seconds += clock.nsecsElapsed() / 1e9;
    }
    state.counters["fps"] = frames / seconds;
    state.counters["frames"] = frames;
    state.counters["job_s"] = seconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FramesWhilePlaying)
    ->Arg(50)
    ->Arg(70)
    ->Arg(80)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

// From the open command to the first frame the engine's view shows.
void BM_OpenToFirstFrame(benchmark::State& state)
{
    TFormSimulador window;
    window.resize(1280, 720);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("no window");
        return;
    }
    const fs::path prj = copyLathe();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        bool shown = false;
        QMetaObject::Connection loaded = QObject::connect(&window, &TFormSimulador::trabajoCargado, [&] {
            QObject::connect(engineView(window), &QOpenGLWidget::frameSwapped, [&] { shown = true; });
        });
        window.AbrirSimulacion(QString::fromStdString(prj.string()));
        if (!QTest::qWaitFor([&] { return shown; }, 60000)) {
            state.SkipWithError("no first frame");
            return;
        }
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        QObject::disconnect(loaded);
        window.CerrarSimulacion();
    }
}
BENCHMARK(BM_OpenToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

int main(int argc, char** argv) { return bench::EjecutarBenchVentana(argc, argv, TALVORA_PROGRAM_DIR, workFolder()); }
