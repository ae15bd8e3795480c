// Pictures of the engine's tool windows and dialogs over a view of a cut mill job, in Spanish and
// English. Usage: engine_tool_screenshots OUTPUT_FOLDER (under an X display; scripts/screenshots.sh).
#include "EngineTestFiles.h"
#include "PdrApi.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <dlfcn.h>
#include <filesystem>
#include <functional>
#include <string>

// The desktop libraries keep a few allocations for the life of the process (sanitizer builds).
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libfontconfig.so\n"; }

namespace fs = std::filesystem;
using namespace talvora::engine;
namespace pdr = talvora::pdr;

namespace {

using PdrServer = std::intptr_t (*)(int, std::intptr_t, std::intptr_t, std::intptr_t);
// PDR_Server as found by main; every picture function calls through it, so main must set it first.
PdrServer server = nullptr;
// The folder every picture is saved into, set by main.
fs::path output;
// Counts pictures not written and windows not exposed; main's exit code depends on it.
int failures = 0;

std::intptr_t host(int type, std::intptr_t, std::intptr_t)
{
    // Type 1 lets Qt process events, so windows paint while the library works; every other type is
    // answered with 0.
    if (type == 1) QApplication::processEvents();
    return 0;
}

std::intptr_t ptr(const void* p) { return reinterpret_cast<std::intptr_t>(p); }

void save(QWidget* widget, const std::string& name)
{
    // The wait gives the widget time to paint before it is grabbed.
    QTest::qWait(300);
    const fs::path file = output / name;
    // A missing widget counts as a failure, just like a failed save.
    const bool done = widget && widget->grab().save(QString::fromStdString(file.string()));
    std::printf("%s %s\n", done ? "wrote" : "could not write", file.c_str());
    failures += !done;
}

// Pictures the modal dialog that `call` opens, then closes it.
void saveModal(const std::string& name, const std::function<void()>& call)
{
    // The timer must be set before call(), because call opens a modal dialog and blocks. The timer
    // fires inside that dialog's event loop, pictures it and rejects it, which lets call return.
    QTimer::singleShot(300, [name] {
        QWidget* dialog = QApplication::activeModalWidget();
        save(dialog, name);
        if (auto* d = qobject_cast<QDialog*>(dialog)) d->reject();
    });
    call();
}

// A 60 x 40 x 20 block with a pocket and a slot, and a rapid into it at line 9.
std::string millStream()
{
    std::string s = test::millHeader("0 24000 0.0000 0.0000 0.0000 60.0000 40.0000 20.0000\n") + "2 6000 -1.0000\n" +
                    test::millToolRecord(2, 0, 1, 8) + "3 7001 15 12 25\n4 6000 800\n";
    // Three pocket passes at z = 16, 13 and 10, each going around the rectangle from (15, 12) to
    // (45, 28) and back to its start.
    for (int pass = 0; pass < 3; ++pass) {
        const double z = 16 - 3 * pass;
        s += "5 7001 15 12 " + std::to_string(z) + "\n5 7001 45 12 " + std::to_string(z) + "\n5 7001 45 28 " +
             std::to_string(z) + "\n5 7001 15 28 " + std::to_string(z) + "\n5 7001 15 12 " + std::to_string(z) + "\n";
    }
    s += "6 6000 -1\n6 7001 30 -10 25\n7 7001 30 -10 14\n8 6000 600\n8 7001 30 50 14\n9 6000 -1\n9 7001 10 35 12\n"
         "99 13002\n";
    return s;
}

void pictures(const std::string& language, const std::string& suffix)
{
    // The language names the texts file under System; main has already checked that the variable
    // is set.
    const std::string texts = std::string(getenv("TALVORA_PROGRAM_FOLDER")) + "/System/" + language + ".str";
    server(pdr::command::LoadTexts, 1200, ptr(texts.c_str()), 0);
    test::JobFolder folder;
    const std::string setup = test::millSetup() +
                              "Tool=T0 Type=FLAT D=8 color=33023 \r\nTool=T1 Type=BALL D=6 color=16711680 \r\n"
                              "Tool=T2 Type=DRILL D=5 \r\nDefault_Tool = T0\r\n";
    // 33023 is 0x0080ff, the orange of colourOfRgb(255, 128, 0), and 16711680 is 0xff0000; T2 has
    // no colour.
    const std::string job = folder.job(setup, millStream()).string();
    server(pdr::command::LoadJob, 1, ptr(job.c_str()), 0);
    server(pdr::command::SetSpeed, 5, 100, 0);
    // The job is played to its end before any view exists, so the views show the finished cut.
    server(pdr::command::Play, -1, 0, 0);

    QWidget window;
    window.setWindowTitle("Talvora");
    window.resize(640, 480);
    window.show();
    // A window that is never exposed counts as a failure, but the pictures still go on.
    if (!QTest::qWaitForWindowExposed(&window)) ++failures;
    const std::intptr_t view = server(pdr::view::CreateFirst, 5, 0, ptr(&window));
    server(pdr::view::MakeCurrent, view, 0, 0);

    server(pdr::view::ToolFollows, 3, 0, 0);
    server(pdr::view::AxesTool, 1, 1, ptr(&window));
    // Tool windows are found by object name; if one is absent, findChild gives null and save
    // counts a failure.
    save(window.findChild<QWidget*>("AxesTool"), "engine-axes-tool-" + suffix + ".png");
    server(pdr::view::ToolFollows, 4, 0, 0);
    server(pdr::view::LightTool, 1, 1, ptr(&window));
    save(window.findChild<QWidget*>("LightTool"), "engine-light-tool-" + suffix + ".png");
    server(pdr::view::LightTool, 0, 1, ptr(&window));
    server(pdr::view::SectionPlaneTool, view, 1, ptr(&window));
    auto* section = window.findChild<QWidget*>("SectionPlaneTool");
    if (section) section->findChild<QSlider*>("position")->setValue(450);
    save(section, "engine-section-tool-" + suffix + ".png");
    // The whole window is pictured while the axes and section tools are still open over the view.
    save(&window, "engine-view-axes-section-" + suffix + ".png");
    server(pdr::view::SectionPlaneTool, view, 0, ptr(&window));
    server(pdr::view::InspectionTool, view, 1, ptr(&window));
    server(pdr::view::MousePressed, 240, 320, ptr(&window));
    save(window.findChild<QWidget*>("InspectionTool"), "engine-inspection-tool-" + suffix + ".png");
    server(pdr::view::InspectionTool, view, 0, ptr(&window));
    server(pdr::view::AxesTool, 0, 1, ptr(&window));

    // Each dialog goes through saveModal, because the call does not return until the dialog
    // closes.
    saveModal("engine-tool-colours-" + suffix + ".png",
              [&] { server(pdr::view::ToolColourDialog, view, 0, ptr(&window)); });
    saveModal("engine-background-" + suffix + ".png", [&] { server(pdr::view::BackgroundDialog, 0, 0, ptr(&window)); });
    saveModal("engine-errors-" + suffix + ".png", [&] { server(pdr::view::ErrorList, 5, 0, ptr(&window)); });
    // The view and the job are cleared so the next language starts from a fresh load.
    server(pdr::view::Destroy, view, 0, 0);
    server(pdr::command::UnloadJob, 5, 0, 0);
}

// A bar turned down in steps, cut along its axis by the section plane, with the axes.
void lathePicture()
{
    test::JobFolder folder;
    std::string stream = test::latheHeader("0 24220 -20.0000 -20.0000 0.0000 40.0000 40.0000 60.0000\n") +
                         "2 6000 -1.0000\n" + test::insertRecords(2, 0, test::diamondInsert()) +
                         "3 7001 16 0 62\n4 6000 100\n4 7001 16 0 30\n5 7001 21 0 30\n6 7001 12 0 62\n"
                         "7 7001 12 0 45\n8 7001 21 0 45\n9 6000 -1\n9 7001 100 0 200\n99 13002\n";
    const std::string job = folder.job(test::latheSetup(), stream).string();
    server(pdr::command::LoadJob, 1, ptr(job.c_str()), 0);
    server(pdr::command::SetSpeed, 5, 100, 0);
    server(pdr::command::Play, -1, 0, 0);
    QWidget window;
    window.resize(640, 480);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) ++failures;
    float psi = -35, fita = 65;
    // SetOrientation with -1 sets the orientation for the view created next.
    server(pdr::view::SetOrientation, -1, ptr(&psi), ptr(&fita));
    const std::intptr_t view = server(pdr::view::CreateFirst, 5, 0, ptr(&window));
    server(pdr::view::ToolFollows, 3, 0, 0);
    server(pdr::view::AxesTool, 1, 1, ptr(&window));
    server(pdr::view::SectionPlaneTool, view, 1, ptr(&window));
    if (auto* section = window.findChild<QWidget*>("SectionPlaneTool")) {
        // The radio buttons choose the section axis and which side of the plane is kept.
        section->findChild<QRadioButton*>("axisX")->setChecked(true);
        section->findChild<QRadioButton*>("keepMinus")->setChecked(true);
    }
    save(&window, "engine-view-lathe-section.png");
    server(pdr::view::SectionPlaneTool, view, 0, ptr(&window));
    server(pdr::view::AxesTool, 0, 1, ptr(&window));
    server(pdr::view::Destroy, view, 0, 0);
    server(pdr::command::UnloadJob, 5, 0, 0);
}

} // namespace

int main(int argc, char** argv)
{
    // Both the output folder argument and the program folder variable are needed; a missing one
    // exits with 2.
    if (argc != 2 || !getenv("TALVORA_PROGRAM_FOLDER")) {
        std::fprintf(stderr, "usage: TALVORA_PROGRAM_FOLDER=... engine_tool_screenshots OUTPUT_FOLDER\n");
        return 2;
    }
    output = fs::absolute(argv[1]);
    fs::create_directories(output);
    // The QApplication must exist before any widget is made and before the library is started.
    QApplication application(argc, argv);
    const std::string library = std::string(getenv("TALVORA_PROGRAM_FOLDER")) + "/Pdr.so";
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 1;
    }
    server = reinterpret_cast<PdrServer>(dlsym(handle, "PDR_Server"));
    pdr::StartRecord start{};
    start.callback = &host;
    // A temporary folder, passed to the library with SetFolder below; it lives until main returns.
    test::JobFolder settings;
    server(pdr::command::Start, 1, ptr(&start), 196608);
    const std::string folder = settings.path().string();
    server(pdr::command::SetFolder, 0, 1020, ptr(folder.c_str()));
    // Spanish first, then English, then the single lathe picture.
    pictures("Español", "es");
    pictures("English", "en");
    lathePicture();
    server(pdr::command::Shutdown, 0, 0, 0);
    // Exits with 1 if any picture or window failed.
    return failures == 0 ? 0 : 1;
}
