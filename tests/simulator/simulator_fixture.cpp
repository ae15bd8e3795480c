/*
 * Gives each simulator test a private world and a live window. SetUpTestSuite builds once, under a
 * temp root named by the process id, a copied program folder and a settings folder, points the
 * environment at them, creates the single QApplication and loads the language file. SetUp then
 * gives each test a job folder named after the test and a shown 1280x720 simulator window.
 * copyExample puts a template's three files in that job folder, and open starts the opening and
 * waits for the window to report it, so SetUpTestSuite must run before either.
 */
#include "simulator_fixture.h"

#include "common/Paths.h"
#include "common/Texts.h"

#include <QApplication>
#include <QSignalSpy>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace talvora;

// What the desktop libraries keep for the life of the process is theirs.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libfontconfig.so\n"; }

// Shared by every test of the suite; set once in SetUpTestSuite and removed with everything under
// it in TearDownTestSuite.
fs::path SimulatorFixture::root_;

void SimulatorFixture::SetUpTestSuite()
{
    root_ = fs::temp_directory_path() / ("talvora-window-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    // A private program folder and settings folder: the window writes its state on exit.
    fs::copy(TALVORA_PROGRAM_DIR, root_ / "program", fs::copy_options::recursive);
    ::setenv("TALVORA_PROGRAM_FOLDER", (root_ / "program").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    // Static because QApplication keeps the argc and argv it is given for its whole life, so
    // locals would dangle.
    static int argc = 1;
    static char name[] = "simulator_window_test";
    static char* argv[] = {name, nullptr};
    // Only one QApplication may exist in a process, so a later suite reuses the one already made.
    if (!qApp) new QApplication(argc, argv);
    CargarIdioma(programFolder() / "Language.sib", 2);
}

void SimulatorFixture::TearDownTestSuite() { fs::remove_all(root_); }

void SimulatorFixture::SetUp()
{
    // The test's name as folder name keeps each test's files apart under jobs.
    project_ = root_ / "jobs" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(project_);
    window_ = std::make_unique<TFormSimulador>();
    window_->resize(1280, 720);
    window_->show();
    // Waiting for exposure lets tests that draw or grab the window find it on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
}

fs::path SimulatorFixture::copyExample(const std::string& example)
{
    const fs::path source = root_ / "program" / "Plantillas" / example;
    // All three files must exist, and copy_file with default options throws if a target already
    // exists, so one test can copy a given example only once.
    for (const char* extension : {".prj", ".nc", ".txt"})
        fs::copy_file(fs::path(source).concat(extension), project_ / fs::path(source).filename().concat(extension));
    return project_ / fs::path(source).filename().concat(".prj");
}

bool SimulatorFixture::open(const fs::path& prj)
{
    // The spy is made before the call so a signal sent during AbrirSimulacion is not missed.
    QSignalSpy opened(window_.get(), &TFormSimulador::proyectoAbierto);
    window_->AbrirSimulacion(QString::fromStdString(prj.string()));
    EXPECT_TRUE(window_->ocupado()) << "the opening runs off the window's thread";
    // After 60 s with no signal, false; otherwise the first argument of the first emission says
    // whether opening succeeded.
    if (!opened.wait(60000)) return false;
    return opened.at(0).at(0).toBool();
}
