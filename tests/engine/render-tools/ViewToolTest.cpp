// The tools and dialogs of the engine's views, through PDR_Server with a loaded job in a real window.
#include "EngineTestFiles.h"
#include "PdrApi.h"

#include "common/TextHelpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QOpenGLWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <functional>
#include <vector>

// The desktop bus and font libraries of the platform keep buffers until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libfontconfig.so\n"; }

namespace talvora::engine {
namespace {

using PdrServer = std::intptr_t (*)(int, std::intptr_t, std::intptr_t, std::intptr_t);

// Event codes the engine reports through the host callback, in the order they arrive. SetUp and
// each case in the closing test clear the list, and the tests compare it whole, so an extra or
// repeated event makes them fail.
std::vector<int> events;

// The callback given to the engine in StartRecord. On type 1 it runs pending Qt events, so windows
// and dialogs are served while an engine call is still running. On type 8 it records values below
// 2000; larger values are dropped. Every call returns 0.
std::intptr_t host(int type, std::intptr_t value, std::intptr_t)
{
    if (type == 1) QApplication::processEvents();
    if (type == 8 && value < 2000) events.push_back(int(value));
    return 0;
}

// PDR_Server takes only integer arguments, so every pointer (records, paths, floats, the window)
// goes through this cast.
std::intptr_t ptr(const void* p) { return reinterpret_cast<std::intptr_t>(p); }

// A 40 x 40 x 20 box with two tools in the set-up; the tool waits above it.
const std::string kStock = "0 24000 0.0000 0.0000 0.0000 40.0000 40.0000 20.0000\n";
// Two tools, so the colour dialog shows two change buttons. The colour test replaces the first
// occurrence of the exact text "color=255" in the written setup, so that substring must stay on
// T0's line.
const std::string kSetup =
    test::millSetup() + "Tool=T0 Type=FLAT D=4 color=255 _D=4 \r\nTool=T1 Type=BALL D=6 \r\nDefault_Tool = T0\r\n";

// Each test gets a fresh job folder and window, and its own start and shutdown of the engine,
// while the loaded library and the QApplication are shared by the whole suite.
class ViewTools : public ::testing::Test {
protected:
    // argc and argv are static because QApplication keeps referring to them for its whole
    // lifetime.
    static void SetUpTestSuite()
    {
        // The application lives to the end of the process: destroying it unloads the platform's
        // plug-ins, whose last allocations would then show as leaks of an unknown module.
        static int argc = 1;
        static char name[] = "view-tools";
        static char* argv[] = {name, nullptr};
        static QApplication* application = new QApplication(argc, argv);
        (void)application;
        // RTLD_NOW resolves every symbol at load time, so a library that cannot link fails here
        // with dlerror's message rather than in the middle of a test.
        void* library = dlopen(TALVORA_PROGRAM_DIR "/Pdr.so", RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
        // dlsym gives null if the entry point is absent; SetUp's ASSERT_TRUE(pdr) then stops each
        // test before any call through it.
        pdr = reinterpret_cast<PdrServer>(dlsym(library, "PDR_Server"));
    }

    void SetUp() override
    {
        ASSERT_TRUE(pdr);
        // Events are cleared after start, so nothing raised while starting counts against a test's
        // expectations.
        start();
        events.clear();
    }
    // A test that shuts down and starts the engine itself must leave it started, because this
    // Shutdown follows unconditionally.
    void TearDown() override { pdr(pdr::command::Shutdown, 0, 0, 0); }

    // The order here is start with the callback, then the settings folder, then the texts. The
    // settings folder is the test's own JobFolder, which is why Config.ini and P.stp written by
    // the engine can be read back from folder.path().
    void start()
    {
        pdr::StartRecord record{};
        record.callback = &host;
        ASSERT_EQ(pdr(pdr::command::Start, 1, ptr(&record), 196608), 0);
        const std::string settings = folder.path().string();
        pdr(pdr::command::SetFolder, 0, 1020, ptr(settings.c_str()));
        const std::string texts = TALVORA_PROGRAM_DIR "/System/English.str";
        ASSERT_EQ(pdr(pdr::command::LoadTexts, 1200, ptr(texts.c_str()), 0), 0);
    }

    // Loads `stream` (after the header of the box) and shows one view of it from (psi, fita).
    std::intptr_t showJob(const std::string& stream, float psi, float fita)
    {
        // The path is kept in the member job, so the pointer handed to LoadJob stays valid for the
        // rest of the test.
        job = folder.job(kSetup, test::millHeader(kStock) + stream).string();
        EXPECT_EQ(pdr(pdr::command::LoadJob, 1, ptr(job.c_str()), 0), 0);
        // The window is shown only once per test, at 320 x 240. The pixel arithmetic in the tests
        // (320 * 240, the 160-pixel halves) depends on this size.
        if (!window.isVisible()) {
            window.resize(320, 240);
            window.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        }
        EXPECT_EQ(pdr(pdr::view::SetOrientation, -1, ptr(&psi), ptr(&fita)), 0);
        // The positive id returned here is what the view commands later take as their view
        // argument.
        std::intptr_t view = pdr(pdr::view::CreateFirst, 5, 0, ptr(&window));
        EXPECT_GT(view, 0);
        return view;
    }
    std::intptr_t showBox(float psi = -90, float fita = 90)
    {
        return showJob("2 6000 -1.0000\n" + test::millToolRecord(2, 0, 1, 4) + "3 7001 2 2 30\n99 13002\n", psi, fita);
    }

    // grabFramebuffer renders the widget before reading it, so calling picture() also draws the
    // view; some tests call it only for that. With no GL widget, the result is a null image, on
    // which pixelsNear counts 0.
    QImage picture()
    {
        auto* view = window.findChild<QOpenGLWidget*>();
        return view ? view->grabFramebuffer() : QImage();
    }
    QWidget* tool(const char* name) { return window.findChild<QWidget*>(name); }
    std::string setupText() const { return readFile(folder.path() / "P.stp"); }

    static inline PdrServer pdr = nullptr;
    test::JobFolder folder;
    std::string job;
    QWidget window;
};

// A pixel counts when the summed absolute difference of its red, green and blue from colour is
// under 40. For example, (230, 240, 245) against kBackground differs by 7 and counts. A null area
// means the whole image. QRect's right and bottom are inclusive, so QRect(0, 0, 160, 240) covers x
// 0 to 159.
int pixelsNear(const QImage& image, QColor colour, QRect area = {})
{
    if (area.isNull()) area = image.rect();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            QColor c = image.pixelColor(x, y);
            n += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                     std::abs(c.blue() - colour.blue()) <
                 40;
        }
    return n;
}

const QColor kAxisColours[3] = {QColor(217, 26, 26), QColor(26, 153, 26), QColor(26, 51, 217)};
const QColor kBackground(237, 240, 245);

// Runs `check` on the modal dialog that the next engine call opens.
void onModal(std::function<void(QWidget*)> check)
{
    QTimer::singleShot(0, [check] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog);
        check(dialog);
    });
}

// The Spanish texts are loaded before the view is made. The test checks that the axes window takes
// its title and labels from them, and that no pixel of any axis colour appears before the tool is
// on or after it is off.
TEST_F(ViewTools, AxesToolDrawsTheAxesInItsOwnLanguageAndOffRemovesThem)
{
    const std::string spanish = TALVORA_PROGRAM_DIR "/System/Español.str";
    EXPECT_EQ(pdr(pdr::command::LoadTexts, 1200, ptr(spanish.c_str()), 0), 0);
    std::intptr_t view = showBox(-60, 60);
    EXPECT_TRUE(window.findChild<QOpenGLWidget*>()->testAttribute(Qt::WA_TransparentForMouseEvents));
    for (const QColor& c : kAxisColours) EXPECT_EQ(pixelsNear(picture(), c), 0);

    EXPECT_EQ(pdr(pdr::view::ToolFollows, 3, 0, 0), 0);
    EXPECT_EQ(pdr(pdr::view::AxesTool, 1, 1, ptr(&window)), 0);
    QImage on = picture();
    for (const QColor& c : kAxisColours) EXPECT_GT(pixelsNear(on, c), 20);
    QWidget* axes = tool("AxesTool");
    ASSERT_TRUE(axes);
    EXPECT_TRUE(axes->isVisible());
    EXPECT_TRUE(axes->windowFlags() & Qt::Tool);
    EXPECT_EQ(axes->windowTitle(), "Ejes");
    EXPECT_EQ(axes->findChild<QRadioButton*>("programZero")->text(), "Cero pieza (X0 Y0 Z0)");
    EXPECT_EQ(axes->findChild<QSpinBox*>("length")->value(), 18); // 0.3 of the box's 60 mm diagonal

    EXPECT_EQ(pdr(pdr::view::AxesTool, 0, 1, ptr(&window)), 0);
    for (const QColor& c : kAxisColours) EXPECT_EQ(pixelsNear(picture(), c), 0);
    EXPECT_FALSE(axes->isVisible());
    EXPECT_TRUE(events.empty()); // the host's own switch raises nothing
    (void)view;
}

// Closing a tool's window switches the tool off and tells the host once.
TEST_F(ViewTools, ClosingAToolWindowRaisesItsEventOnce)
{
    // follows, when nonzero, is sent with ToolFollows before the tool is switched on. viewFirst
    // selects commands whose first argument is the view id rather than 1.
    struct Case {
        int follows, command;
        bool viewFirst;
        const char* window;
        int event;
    };
    const Case cases[] = {
        {3, pdr::view::AxesTool, false, "AxesTool", pdr::event::AxesToolClosed},
        {4, pdr::view::LightTool, false, "LightTool", pdr::event::LightToolClosed},
        {0, pdr::view::SectionPlaneTool, true, "SectionPlaneTool", pdr::event::SectionPlaneToolClosed},
        {0, pdr::view::InspectionTool, true, "InspectionTool", pdr::event::InspectionToolClosed},
    };
    std::intptr_t view = showBox();
    // Stock pixels are every pixel not near the background. After each close, the count must come
    // back within 2% (for 10000 stock pixels, 200), so a section cut left in place would show.
    const int stockPixels = 320 * 240 - pixelsNear(picture(), kBackground);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        events.clear();
        if (c.follows) {
            EXPECT_EQ(pdr(pdr::view::ToolFollows, c.follows, 0, 0), 0);
        }
        EXPECT_EQ(c.viewFirst ? pdr(c.command, view, 1, ptr(&window)) : pdr(c.command, 1, 1, ptr(&window)), 0);
        QWidget* w = tool(c.window);
        ASSERT_TRUE(w);
        ASSERT_TRUE(w->isVisible());
        EXPECT_FALSE(w->windowTitle().isEmpty());
        // close() goes through the same close event a user's click would. processEvents delivers
        // anything queued before the single expected event is checked.
        w->close();
        QApplication::processEvents();
        EXPECT_EQ(events, std::vector<int>{c.event});
        EXPECT_FALSE(w->isVisible());
        // Off: no axes, no cut, and the view shows the whole stock again.
        QImage after = picture();
        for (const QColor& axis : kAxisColours) EXPECT_EQ(pixelsNear(after, axis), 0);
        EXPECT_NEAR(320 * 240 - pixelsNear(after, kBackground), stockPixels, stockPixels / 50);
    }
}

TEST_F(ViewTools, LightToolMovesTheLightOfTheViewAsTheSlidersMove)
{
    showBox(-60, 60);
    // Only pixels exactly unequal to kBackground are summed, so anti-aliased edge pixels are
    // included in the total too.
    auto brightness = [this] {
        const QImage image = picture();
        long sum = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) != kBackground) sum += qGray(image.pixel(x, y));
        return sum;
    };
    const long before = brightness();
    EXPECT_EQ(pdr(pdr::view::ToolFollows, 4, 0, 0), 0);
    EXPECT_EQ(pdr(pdr::view::LightTool, 1, 1, ptr(&window)), 0);
    QWidget* light = tool("LightTool");
    ASSERT_TRUE(light);
    light->findChild<QSlider*>("brightness")->setValue(50);
    EXPECT_LT(brightness(), before * 2 / 3);
    EXPECT_EQ(pdr(pdr::view::LightTool, 0, 1, ptr(&window)), 0);
    EXPECT_FALSE(light->isVisible());
    EXPECT_LT(brightness(), before * 2 / 3);                 // the light stays as the user left it
    light->findChild<QSlider*>("brightness")->setValue(100); // for the tests after this one
}

TEST_F(ViewTools, SectionPlaneCutsAwayTheStockOnOneSide)
{
    // The left half must hold over 2000 stock pixels, so the 1/20 and 1/2 fractions below separate
    // a cut from an uncut half.
    std::intptr_t view = showBox(-90, 90); // front: X to the right, Z up
    const QRect left(0, 0, 160, 240), right(160, 0, 160, 240);
    QImage whole = picture();
    const int leftStock = 160 * 240 - pixelsNear(whole, kBackground, left);
    ASSERT_GT(leftStock, 2000);

    // An id that is not a view returns -1 and opens no window.
    EXPECT_EQ(pdr(pdr::view::SectionPlaneTool, view + 100, 1, ptr(&window)), -1);
    EXPECT_EQ(pdr(pdr::view::SectionPlaneTool, view, 1, ptr(&window)), 0);
    QWidget* section = tool("SectionPlaneTool");
    ASSERT_TRUE(section);
    section->findChild<QRadioButton*>("axisX")->setChecked(true);
    section->findChild<QSlider*>("position")->setValue(500); // x = 20, the middle of the box
    section->findChild<QRadioButton*>("keepPlus")->setChecked(true);
    QImage cut = picture();
    // keepPlus leaves the left half under 5% of its former stock and keeps more than half that
    // amount on the right; keepMinus below is the mirror case.
    EXPECT_LT(160 * 240 - pixelsNear(cut, kBackground, left), leftStock / 20);
    EXPECT_GT(160 * 240 - pixelsNear(cut, kBackground, right), leftStock / 2);

    section->findChild<QRadioButton*>("keepMinus")->setChecked(true);
    cut = picture();
    EXPECT_GT(160 * 240 - pixelsNear(cut, kBackground, left), leftStock / 2);
    EXPECT_LT(160 * 240 - pixelsNear(cut, kBackground, right), leftStock / 20);

    // Switching off through the command restores the whole stock and, unlike closing the window,
    // raises no event.
    EXPECT_EQ(pdr(pdr::view::SectionPlaneTool, view, 0, ptr(&window)), 0);
    EXPECT_NEAR(160 * 240 - pixelsNear(picture(), kBackground, left), leftStock, leftStock / 50);
    EXPECT_TRUE(events.empty());
}

TEST_F(ViewTools, InspectionShowsThePointOfTheStockUnderTheLastPress)
{
    std::intptr_t view = showBox(-90, 0); // from above: the box's top fills the middle
    picture();
    QWidget other;
    // A press is accepted even with no tool on and is remembered: the tool opened afterwards
    // already reports it. A window that holds no view answers -1.
    EXPECT_EQ(pdr(pdr::view::MousePressed, 120, 160, ptr(&window)), 0); // no tool on: accepted
    EXPECT_EQ(pdr(pdr::view::MousePressed, 120, 160, ptr(&other)), -1); // not a view's window
    EXPECT_EQ(pdr(pdr::view::InspectionTool, view, 1, ptr(&window)), 0);
    QWidget* inspection = tool("InspectionTool");
    ASSERT_TRUE(inspection);
    auto label = [&](const char* name) { return inspection->findChild<QLabel*>(name)->text(); };
    EXPECT_EQ(label("status"), "Point under the pointer"); // the press before the tool opened
    // Z reads 20.000, the top of the 20 mm high box.
    EXPECT_EQ(label("pointZ"), "20.000");
    EXPECT_NEAR(label("pointX").toDouble(), 20, 0.5);
    EXPECT_NEAR(label("pointY").toDouble(), 20, 0.5);

    // A press beside the box clears the coordinate labels and changes the status text.
    EXPECT_EQ(pdr(pdr::view::MousePressed, 230, 5, ptr(&window)), 0); // beside the box
    EXPECT_EQ(label("status"), "No material under the pointer");
    EXPECT_TRUE(label("pointZ").isEmpty());
}

TEST_F(ViewTools, InspectionOfATurnedPartGivesItsDiameter)
{
    // A lathe job needs its own setup and header, so this test loads and shows the view itself
    // instead of using showJob.
    job = folder
              .job(test::latheSetup(), test::latheHeader("0 24220 -20.0000 -20.0000 0.0000 40.0000 40.0000 "
                                                         "60.0000\n") +
                                           "99 13002\n")
              .string();
    ASSERT_EQ(pdr(pdr::command::LoadJob, 1, ptr(job.c_str()), 0), 0);
    window.resize(320, 240);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    float psi = 0, fita = 90; // Z to the right, X up
    pdr(pdr::view::SetOrientation, -1, ptr(&psi), ptr(&fita));
    std::intptr_t view = pdr(pdr::view::CreateFirst, 5, 0, ptr(&window));
    picture();
    EXPECT_EQ(pdr(pdr::view::InspectionTool, view, 1, ptr(&window)), 0);
    EXPECT_EQ(pdr(pdr::view::MousePressed, 120, 160, ptr(&window)), 0);
    QWidget* inspection = tool("InspectionTool");
    ASSERT_TRUE(inspection);
    EXPECT_NEAR(inspection->findChild<QLabel*>("pointX")->text().toDouble(), 40, 0.1);
    EXPECT_NEAR(inspection->findChild<QLabel*>("pointZ")->text().toDouble(), 30, 0.5);
}

// Each command below returns 0 for the real view and -1 for view + 7. PathOverlay takes the id as
// its second argument, the others as their first.
TEST_F(ViewTools, ViewCommandsAcceptKnownViewsOnly)
{
    std::intptr_t view = showBox();
    EXPECT_EQ(pdr(pdr::view::ViewsCreated, 0, 1, 0), 0);
    struct Case {
        int command;
        std::intptr_t a, b;
    };
    for (std::intptr_t id : {view, view + 7}) {
        const std::intptr_t expected = id == view ? 0 : -1;
        for (Case c : {Case{pdr::view::MakeCurrent, id, 0}, Case{pdr::view::PathOverlay, 0, id},
                       Case{pdr::view::PathOverlay, 1, id}, Case{pdr::view::PathDisplay, id, 2},
                       Case{pdr::view::PathDisplay, id, 0}, Case{pdr::view::SectionPlaneTool, id, 1},
                       Case{pdr::view::SectionPlaneTool, id, 0}, Case{pdr::view::InspectionTool, id, 1},
                       Case{pdr::view::InspectionTool, id, 0}})
            EXPECT_EQ(pdr(c.command, c.a, c.b, ptr(&window)), expected) << c.command << " view " << id;
    }
    // A dialog for a view that does not exist never opens.
    EXPECT_EQ(pdr(pdr::view::ToolColourDialog, view + 7, 0, ptr(&window)), -1);
}

// Cancel returns 0 and leaves P.stp byte for byte as it was. OK returns 1 and rewrites only the
// changed colour.
TEST_F(ViewTools, ToolColourDialogRewritesOnlyTheColoursOnOk)
{
    std::intptr_t view = showBox();
    const std::string before = setupText();
    onModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Tool colours");
        EXPECT_EQ(dialog->findChildren<QPushButton*>(QRegularExpression("^change")).size(), 2);
        static_cast<QDialog*>(dialog)->reject();
    });
    EXPECT_EQ(pdr(pdr::view::ToolColourDialog, view, 0, ptr(&window)), 0);
    EXPECT_EQ(setupText(), before);

    // The inner timer is queued before click(), so it runs inside the colour chooser's own modal
    // loop. click() returns once the chooser is accepted, and then the outer dialog is accepted.
    onModal([](QWidget* dialog) {
        // The chooser that the first tool's button opens, confirmed with green.
        QTimer::singleShot(0, [] {
            auto* chooser = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(chooser);
            chooser->setCurrentColor(QColor(0, 255, 0));
            chooser->accept();
        });
        dialog->findChild<QPushButton*>("change0")->click();
        static_cast<QDialog*>(dialog)->accept();
    });
    EXPECT_EQ(pdr(pdr::view::ToolColourDialog, view, 0, ptr(&window)), 1);
    std::string expected = before;
    // Green (0, 255, 0) is expected as 65280, that is 255 * 256. The 9 is the length of
    // "color=255", and only the first match, T0's, is replaced.
    expected.replace(expected.find("color=255"), 9, "color=65280");
    EXPECT_EQ(setupText(), expected);
}

TEST_F(ViewTools, BackgroundColourIsShownAndReadAgainAtTheNextStart)
{
    // The existing lines must survive both outcomes. Cancel leaves the file unchanged, and OK
    // appends a Background line ending in CRLF after them.
    folder.write("Config.ini", "MillColumns = 40000\r\nLanguage = English\r\n");
    std::intptr_t view = showBox();
    onModal([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    EXPECT_EQ(pdr(pdr::view::BackgroundDialog, 0, 0, ptr(&window)), 0);
    EXPECT_EQ(readFile(folder.path() / "Config.ini"), "MillColumns = 40000\r\nLanguage = English\r\n");

    onModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Background colour");
        auto* chooser = qobject_cast<QColorDialog*>(dialog);
        ASSERT_TRUE(chooser);
        chooser->setCurrentColor(QColor(20, 40, 60));
        chooser->accept();
    });
    EXPECT_EQ(pdr(pdr::view::BackgroundDialog, 0, 0, ptr(&window)), 1);
    EXPECT_EQ(picture().pixelColor(2, 2), QColor(20, 40, 60));
    EXPECT_EQ(readFile(folder.path() / "Config.ini"),
              "MillColumns = 40000\r\nLanguage = English\r\nBackground = 20,40,60\r\n");

    // The view is destroyed and the engine restarted inside the test, so the colour at pixel (2,
    // 2), a background corner, must come from Config.ini at the next start. TearDown's Shutdown
    // then ends this second start.
    pdr(pdr::view::Destroy, view, 0, 0);
    pdr(pdr::command::Shutdown, 0, 0, 0);
    start();
    showBox();
    EXPECT_EQ(picture().pixelColor(2, 2), QColor(20, 40, 60));
}

TEST_F(ViewTools, ErrorListShowsTheCollisionsSoFar)
{
    // A rapid move down into the box at program line 3.
    showJob("2 6000 -1.0000\n" + test::millToolRecord(2, 0, 1, 4) + "3 7001 20 20 10\n99 13002\n", -60, 60);
    QStringList shown;
    auto read = [&shown](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Engine errors");
        shown.clear();
        // The dialog may hold an error list, a "none" label or both. Both are gathered into one
        // list, so either form is compared the same way.
        if (auto* list = dialog->findChild<QListWidget*>("errors"))
            for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
        if (auto* none = dialog->findChild<QLabel*>("none")) shown << none->text();
        static_cast<QDialog*>(dialog)->accept();
    };
    onModal(read);
    EXPECT_EQ(pdr(pdr::view::ErrorList, 5, 0, ptr(&window)), 0);
    EXPECT_EQ(shown, QStringList{"No errors so far."});

    // The check right after Play expects the collision to be listed already when Play returns.
    pdr(pdr::command::SetSpeed, 5, 100, 0);
    pdr(pdr::command::Play, -1, 0, 0);
    onModal(read);
    EXPECT_EQ(pdr(pdr::view::ErrorList, 5, 0, ptr(&window)), 0);
    EXPECT_EQ(shown, QStringList{"Line 3: rapid move into the stock"});
}

} // namespace
} // namespace talvora::engine
