// The editor window on a 100,000-line program: opening it (the file read, the text shown and painted)
// and one key typed at its end (the highlighter, the enabled-state refresh and the repaint included).
// The whole-program check that runs after opening is not timed here. Run under xvfb-run where there is
// no display.
#include "editor/AreaEdicion.h"
#include "editor/EntregaEditor.h"
#include "editor/TFormEditor.h"

#include "BenchVentana.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace talvora;
using namespace talvora::editor;

namespace {

constexpr int kLines = 100000;

fs::path workFolder() { return fs::temp_directory_path() / ("talvora-editor-bench-" + std::to_string(::getpid())); }

// A lathe program of numbered blocks with moves, comments and jumps, and its hand-over file.
fs::path handOver()
{
    const fs::path folder = workFolder();
    fs::create_directories(folder);
    const fs::path program = folder / "P.nc";
    std::ofstream out(program, std::ios::binary);
    out << "%00001\r\n";
    for (int i = 1; i <= kLines; ++i) {
        out << "N" << i * 10;
        if (i % 10 == 0)
            out << " G25 N" << (i - 9) * 10 << "\r\n";
        else if (i % 7 == 0)
            out << " G01 X" << i % 300 << ".5 Z-" << i % 90 << " F120 ; pass\r\n";
        else
            out << " G01 X" << i % 300 << ".5 Z-" << i % 90 << "\r\n";
    }
    out.close();
    const fs::path entrega = folder / "EditorISO.ini";
    EscribirEntregaEditor(entrega, {"FANUC16IT", program.string(), program.string(), 0, false, 2});
    return entrega;
}

std::unique_ptr<TFormEditor> openWindow(const fs::path& entrega)
{
    auto window = std::make_unique<TFormEditor>(entrega);
    window->resize(1280, 900);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
    QApplication::processEvents();
    return window;
}

void BM_Open100kLines(benchmark::State& state)
{
    const fs::path entrega = handOver();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        auto window = openWindow(entrega);
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        if (!window || window->area()->blockCount() != kLines) {
            state.SkipWithError("the program did not open whole");
            return;
        }
    }
}
BENCHMARK(BM_Open100kLines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// One key at the end of the last line, with the repaint it asks for.
void BM_KeyAtTheEnd(benchmark::State& state)
{
    auto window = openWindow(handOver());
    if (!window) {
        state.SkipWithError("the window did not show");
        return;
    }
    AreaEdicion* area = window->area();
    area->moveCursor(QTextCursor::End);
    area->setFocus();
    int typed = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(area, ++typed % 2 ? Qt::Key_0 : Qt::Key_Backspace);
        area->viewport()->repaint();
        QApplication::processEvents();
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    }
    area->document()->setModified(false);
}
BENCHMARK(BM_KeyAtTheEnd)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

int main(int argc, char** argv)
{
    // A program folder with the texts and the control's description but no analyser: the whole-program
    // check that follows opening has its own benchmark and would be timed here.
    const fs::path program = workFolder() / "program";
    const fs::path control = fs::path(TALVORA_PROGRAM_DIR) / "CONTROLS" / "FANUC16IT";
    fs::create_directories(program / "CONTROLS" / "FANUC16IT");
    fs::copy_file(fs::path(TALVORA_PROGRAM_DIR) / "Language.sib", program / "Language.sib");
    for (const char* file : {"Control.ini", "FANUC16IT.sib"})
        fs::copy_file(control / file, program / "CONTROLS" / "FANUC16IT" / file);
    return bench::EjecutarBenchVentana(argc, argv, program, workFolder());
}
