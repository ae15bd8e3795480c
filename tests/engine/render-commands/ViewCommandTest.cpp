// Views created by Pdr.so in a window of the host, driven by their command numbers.
#include "EngineTestFiles.h"
#include "PdrApi.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstring>
#include <dlfcn.h>

// The desktop bus library of the platform keeps a buffer until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace talvora::engine {
namespace {

using PdrServer = std::intptr_t (*)(int, std::intptr_t, std::intptr_t, std::intptr_t);

std::intptr_t pumpingHost(int type, std::intptr_t, std::intptr_t)
{
    if (type == 1) QApplication::processEvents();
    return 0;
}

std::intptr_t ptr(const void* p) { return reinterpret_cast<std::intptr_t>(p); }

TEST(ViewCommands, CreateOrientZoomAndFollowThePlay)
{
    // The application lives to the end of the process: destroying it unloads the platform's
    // plug-ins, whose last allocations would then show as leaks of an unknown module.
    static int argc = 1;
    static char name[] = "view-commands";
    static char* argv[] = {name, nullptr};
    static QApplication* application = new QApplication(argc, argv);
    QApplication& app = *application;
    void* library = dlopen(TALVORA_PROGRAM_DIR "/Pdr.so", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto pdr = reinterpret_cast<PdrServer>(dlsym(library, "PDR_Server"));
    pdr::StartRecord start{};
    start.callback = &pumpingHost;
    ASSERT_EQ(pdr(pdr::command::Start, 1, ptr(&start), 196608), 0);

    test::JobFolder folder;
    std::string stream = test::latheHeader("0 24220 -20.0000 -20.0000 0.0000 40.0000 40.0000 60.0000\n") +
                         "2 6000 -1.0000\n" + test::insertRecords(2, 0, test::diamondInsert()) +
                         "3 7001 18 0 62\n4 6000 100\n4 7001 18 0 30\n5 13002\n";
    std::string job = folder.job(test::latheSetup(), stream).string();
    ASSERT_EQ(pdr(pdr::command::LoadJob, 1, ptr(job.c_str()), 0), 0);

    QWidget window;
    window.resize(320, 240);
    window.show();
    float psi = -90, fita = 90;
    EXPECT_EQ(pdr(pdr::view::SetOrientation, -1, ptr(&psi), ptr(&fita)), 0); // defaults for the next view
    std::intptr_t view = pdr(pdr::view::CreateFirst, 5, 0, ptr(&window));
    ASSERT_GT(view, 0);
    float readPsi = 0, readFita = 0;
    ASSERT_EQ(pdr(pdr::view::GetOrientation, view, ptr(&readPsi), ptr(&readFita)), 0);
    EXPECT_FLOAT_EQ(readFita, 90);

    std::int32_t rectangle[4] = {0, 0, 200, 150};
    EXPECT_EQ(pdr(pdr::view::Resize, view, ptr(rectangle), 0), 0);
    std::uint8_t saved[64];
    ASSERT_EQ(pdr(pdr::view::SaveZoom, view, ptr(saved), 0), 0);
    std::int32_t box[4] = {50, 40, 100, 75};
    EXPECT_EQ(pdr(pdr::view::RestoreZoom, view, ptr(box), 0), 0); // zoom to a rectangle
    float zoom = 0, other = 0;
    pdr(pdr::view::GetZoom, view, ptr(&zoom), ptr(&other));
    EXPECT_GT(zoom, 1.5f);
    EXPECT_EQ(pdr(pdr::view::RestoreZoom, view, ptr(saved), 0), 0); // back to the saved state
    pdr(pdr::view::GetZoom, view, ptr(&zoom), ptr(&other));
    EXPECT_FLOAT_EQ(zoom, 1);

    struct {
        std::int32_t count;
        float boxes[2][6];
    } data{};
    EXPECT_EQ(pdr(pdr::view::SceneData, 0, 0, ptr(&data)), 2);
    EXPECT_FLOAT_EQ(data.boxes[0][3], 20); // the turned stock reaches out to its radius

    pdr(pdr::command::SetSpeed, 5, 100, 0);
    EXPECT_EQ(pdr(pdr::command::Play, -1, 0, 0), pdr::played::Ended);
    EXPECT_EQ(pdr(pdr::view::Paint, view, 0, 0), 0);
    app.processEvents();
    EXPECT_EQ(pdr(pdr::view::Destroy, view, 0, 0), 0);
    EXPECT_EQ(pdr(pdr::view::Paint, view, 0, 0), -1);
    pdr(pdr::command::Shutdown, 0, 0, 0);
}

} // namespace
} // namespace talvora::engine
