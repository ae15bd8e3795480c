// The simulation views driven as a user drives them: arrangement, stored settings, mouse, zoom, planes,
// path overlays and the numeric view, with the real engine under Xvfb.
#include "simulator/CapaTrayectorias.h"
#include "simulator/PanelGrafico.h"
#include "simulator/TVista.h"
#include "simulator/TWindowPanel.h"
#include "simulator_fixture.h"

#include "common/IniFile.h"
#include "common/Paths.h"
#include "pipeline/DisposicionVistas.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>

#include <fstream>

namespace fs = std::filesystem;
using namespace talvora;

namespace {

// Tests drive the simulator window the way its menus and pointer would, then read back panels,
// frames, the settings file and the overlay image. The fixture helpers share the window: setting
// edits the Interface section of the user's TLV.ini, so a test stores a value before the window or
// job that reads it. mouse delivers pointer events to a view's overlay child, squareProject writes
// a program whose path is known to the millimetre, and playToTheEnd runs the loaded job at full
// speed until the session reports Terminado.
class SimulationViews : public SimulatorFixture {
protected:
    PanelGrafico* area() const { return window_->areaGrafica(); }
    TWindowPanel* panel(int i) const { return area()->panel(i); }
    // The tests measure zoom by zoomA in the panel's settings, comparing it before and after each
    // action rather than against fixed values.
    float zoom(TWindowPanel* p) const { return p->Ajustes().zoomA; }

    static void setting(const std::string& key, const std::string& value)
    {
        // The whole file is loaded and saved again, so keys other than the one written keep their
        // stored values.
        const fs::path file = userSettingsFile("TLV.ini");
        IniFile ini = IniFile::load(file);
        ini.write("Interface", key, value);
        ini.save(file);
    }

    // A mouse event on the view's surface, as the pointer would send it.
    static void mouse(TWindowPanel* p, QEvent::Type type, QPoint at, Qt::MouseButton button,
                      Qt::KeyboardModifiers modifiers = {})
    {
        // Events go to the panel's CapaTrayectorias child, the widget under the pointer, and
        // positions are in its coordinates.
        QWidget* surface = p->findChild<CapaTrayectorias*>();
        // Press and move report the button as held; release reports no held buttons, as a real
        // release does.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        // A move changes no button, so its button argument is NoButton while the held set still
        // carries the pressed button.
        QMouseEvent event(type, at, surface->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                          modifiers);
        QApplication::sendEvent(surface, &event);
    }

    // A mill job cutting an 80 x 60 square at Z-2 from X0 Y0, one side per program line (lines 7 to 10).
    fs::path squareProject()
    {
        const fs::path prj = copyExample("Fresa/PlacaFresa");
        // fs::path(prj) copies the path, so replace_extension leaves prj pointing at the project;
        // the temporary stream is flushed and closed at the end of this statement, before the
        // project is opened.
        std::ofstream(fs::path(prj).replace_extension(".nc"))
            << "N10 G90 G17 G71 G94\nN20 T1 D1\nN30 M06\nN40 S1500 M03\nN50 G00 X0 Y0 Z5\nN60 G01 Z-2 F500\n"
               "N70 X80\nN80 Y60\nN90 X0\nN100 Y0\nN110 G00 Z50\nN120 M30\n";
        return prj;
    }

    void playToTheEnd()
    {
        // Speed 100 is the top of the scroll bar, so the job ends quickly.
        child<QScrollBar>("ScrollBarSpeed")->setValue(100);
        window_->Arrancar();
        // The session gets up to 60000 ms to reach Terminado.
        ASSERT_TRUE(waitFor([&] { return state() == EstadoSesion::Terminado; }, 60000));
    }
};

TEST_F(SimulationViews, OneToFourViewsAreArrangedAndALatheJobHasTwo)
{
    // The stored count asks for three views of a lathe job.
    setting("NumeroVistasT", "3");
    ASSERT_TRUE(open(copyExample("Torno/EjeTorno")));
    EXPECT_EQ(area()->creadas(), 2);
    EXPECT_EQ(area()->mostradas(), 1) << "a stored 3 is more than a lathe job has";
    // A request above the two views a lathe job creates leaves the shown count at 1; a request for
    // 2 is taken.
    window_->MostrarVistas(3);
    EXPECT_EQ(area()->mostradas(), 1);
    window_->MostrarVistas(2);
    EXPECT_EQ(area()->mostradas(), 2);
    window_->CerrarSimulacion();

    ASSERT_TRUE(open(copyExample("Fresa/PlacaFresa")));
    EXPECT_EQ(area()->creadas(), 4);
    for (int n = 1; n <= 4; ++n) {
        window_->MostrarVistas(n);
        // The expected rectangles come from the same DisponerVistas layout for the area's current
        // size, one per shown view.
        const auto places = DisponerVistas(n, area()->width(), area()->height());
        for (int i = 1; i <= 4; ++i) {
            TVista* frame = area()->marco(i);
            EXPECT_EQ(frame->isVisible(), i <= n) << n << " views, view " << i;
            if (i > n) continue;
            const RectanguloVista& r = places[i - 1];
            EXPECT_EQ(frame->geometry(), QRect(r.izquierda, r.arriba, r.ancho, r.alto)) << n << " views, view " << i;
            // A frame of 200 x 150 would hold a panel at (2, 2) sized 196 x 146.
            EXPECT_EQ(panel(i)->geometry(), frame->rect().adjusted(2, 2, -2, -2)) << "the surface sits 2 pixels in";
        }
    }
    // Making view 3 active sinks its frame and leaves the others raised.
    area()->FijarActiva(3);
    EXPECT_EQ(area()->marco(3)->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(area()->marco(1)->frameShadow(), QFrame::Raised);
}

TEST_F(SimulationViews, SettingsAreWrittenWhenTheViewsCloseAndReadBack)
{
    const fs::path prj = copyExample("Fresa/PlacaFresa");
    ASSERT_TRUE(open(prj));
    window_->MostrarVistas(4);
    // Plane, path and zoom actions below act on the active view 2, so view 1 keeps its defaults.
    area()->FijarActiva(2);
    window_->FijarPlano(Plano::XY);
    window_->MostrarTrayectoria(true, true);
    window_->Acercar();
    const AjustesVista saved = panel(2)->Ajustes();
    // Closing the simulation writes the view settings that the checks below read from the file.
    window_->CerrarSimulacion();

    const IniFile ini = IniFile::load(userSettingsFile("TLV.ini"));
    EXPECT_EQ(ini.readString("Interface", "NumeroVistas", ""), "4");
    EXPECT_EQ(ini.readString("Interface", "VistaActiva", ""), "2");
    EXPECT_EQ(LeerAjustesVista(ini.readString("Interface", "Vista2", "")), saved);
    // View 4 was never changed, yet its entry must still parse.
    EXPECT_TRUE(LeerAjustesVista(ini.readString("Interface", "Vista4", ""))) << "every view made is kept";

    ASSERT_TRUE(open(prj));
    EXPECT_EQ(area()->mostradas(), 4);
    EXPECT_EQ(area()->indiceActivo(), 2);
    EXPECT_TRUE(panel(2)->MuestraPlano(Plano::XY));
    EXPECT_TRUE(panel(2)->TrayecR());
    // The path setting was stored for view 2 only.
    EXPECT_FALSE(panel(1)->TrayecR());
    EXPECT_FLOAT_EQ(zoom(panel(2)), saved.zoomA);
}

TEST_F(SimulationViews, MouseTurnsPastTenPixelsAndZoomsOnRubberBandsOverFourPixels)
{
    ASSERT_TRUE(open(copyExample("Fresa/PlacaFresa")));
    TWindowPanel* p = panel(1);
    QSignalSpy turned(p, &TWindowPanel::OnPsiChange);
    const double psi = p->Psi();
    mouse(p, QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton);
    // An 8 pixel drag stays under the turning threshold; the next move makes it 11 pixels.
    mouse(p, QEvent::MouseMove, {108, 100}, Qt::LeftButton);
    EXPECT_EQ(turned.count(), 0) << "8 pixels do not turn the view";
    mouse(p, QEvent::MouseMove, {111, 100}, Qt::LeftButton);
    EXPECT_EQ(turned.count(), 1) << "11 pixels turn it once";
    EXPECT_NE(p->Psi(), psi);
    mouse(p, QEvent::MouseButtonRelease, {111, 100}, Qt::LeftButton);
    // After a turn the free orientation Psi3D follows the new Psi.
    EXPECT_DOUBLE_EQ(p->Psi3D(), p->Psi()) << "the turned orientation is the free one";

    const float before = zoom(p);
    mouse(p, QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton, Qt::ControlModifier);
    // With Ctrl the drag draws a band 4 pixels wide and 100 tall; the narrow side keeps it from
    // zooming.
    mouse(p, QEvent::MouseMove, {54, 150}, Qt::LeftButton, Qt::ControlModifier);
    mouse(p, QEvent::MouseButtonRelease, {54, 150}, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_FLOAT_EQ(zoom(p), before) << "a band 4 pixels wide does not zoom";
    window_->ZoomVentana();
    EXPECT_TRUE(p->zoomVentana());
    mouse(p, QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton);
    // In zoom window mode a press and release without a move still give a 200 x 150 band.
    mouse(p, QEvent::MouseButtonRelease, {250, 200}, Qt::LeftButton);
    EXPECT_GT(zoom(p), before) << "the zoom window takes a band without Ctrl";
    EXPECT_FALSE(p->zoomVentana()) << "and ends with it";

    // The wheel zooms about the pointer through the same history, so the initial zoom still goes back.
    window_->ZoomInicial();
    const float start = zoom(p);
    QWidget* surface = p->findChild<CapaTrayectorias*>();
    // An angle delta of 240 is two wheel notches of 120; each is expected to scale by 1.25, so
    // start times 1.5625 within 2 percent.
    QWheelEvent wheel(QPointF(300, 200), surface->mapToGlobal(QPointF(300, 200)), {}, {0, 240}, Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(surface, &wheel);
    EXPECT_NEAR(zoom(p), start * 1.25f * 1.25f, start * 0.02f);
    window_->ZoomInicial();
    EXPECT_FLOAT_EQ(zoom(p), start);

    // While the job plays the views leave the mouse alone.
    window_->Arrancar();
    ASSERT_EQ(state(), EstadoSesion::Reproduciendo);
    turned.clear();
    mouse(p, QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton);
    mouse(p, QEvent::MouseMove, {200, 200}, Qt::LeftButton);
    mouse(p, QEvent::MouseButtonRelease, {200, 200}, Qt::LeftButton);
    EXPECT_EQ(turned.count(), 0);
    window_->Parar();
}

TEST_F(SimulationViews, ZoomInTwiceOutOnceAndTheInitialZoomGoBack)
{
    ASSERT_TRUE(open(copyExample("Fresa/PlacaFresa")));
    const float start = zoom(panel(1));
    window_->Acercar();
    const float first = zoom(panel(1));
    window_->Acercar();
    EXPECT_GT(zoom(panel(1)), first);
    // Alejar after two Acercar steps takes back the last one exactly.
    window_->Alejar();
    EXPECT_FLOAT_EQ(zoom(panel(1)), first) << "back to the first zoom";
    window_->ZoomInicial();
    EXPECT_FLOAT_EQ(zoom(panel(1)), start);
    // ZoomInicial leaves no step to undo, so Alejar zooms out below the start.
    window_->Alejar();
    EXPECT_LT(zoom(panel(1)), start) << "with nothing to go back to, the engine steps out";
    window_->ZoomInicial();
    EXPECT_FLOAT_EQ(zoom(panel(1)), start);
}

TEST_F(SimulationViews, PlanesKeepTheFreeOrientationAndALatheOnlyKnowsXZ)
{
    ASSERT_TRUE(open(copyExample("Fresa/PlacaFresa")));
    TWindowPanel* p = panel(1);
    const double psi = p->Psi(), fita = p->Fita();
    window_->FijarPlano(Plano::XY);
    EXPECT_TRUE(p->MuestraPlano(Plano::XY));
    EXPECT_FALSE(p->MuestraPlano(Plano::Libre));
    // Fixing a plane keeps the free angles in Psi3D so Libre can return to them.
    EXPECT_DOUBLE_EQ(p->Psi3D(), psi);
    window_->FijarPlano(Plano::YZ);
    EXPECT_TRUE(p->MuestraPlano(Plano::YZ));
    EXPECT_DOUBLE_EQ(p->Psi3D(), psi) << "a plane after a plane keeps the free orientation";
    window_->FijarPlano(Plano::Libre);
    // Returning to Libre restores the saved psi and fita to within 1e-3 degrees.
    EXPECT_NEAR(p->Psi(), psi, 1e-3);
    EXPECT_NEAR(p->Fita(), fita, 1e-3);
    EXPECT_TRUE(p->MuestraPlano(Plano::Libre));

    // Starting the job again keeps how the views were turned and zoomed.
    window_->FijarPlano(Plano::XY);
    window_->Acercar();
    const float zoomed = zoom(p);
    // A start and stop reload the views, and zoom and plane must survive.
    window_->Arrancar();
    window_->Parar();
    EXPECT_FLOAT_EQ(zoom(p), zoomed);
    EXPECT_TRUE(p->MuestraPlano(Plano::XY)) << "as the engine reads it back";
    window_->CerrarSimulacion();

    ASSERT_TRUE(open(copyExample("Torno/EjeTorno")));
    p = panel(1);
    window_->FijarPlano(Plano::XZ);
    // On a lathe XZ is psi 0 and fita 90.
    EXPECT_NEAR(p->Psi(), 0, 1e-3);
    EXPECT_NEAR(p->Fita(), 90, 1e-3);
    EXPECT_TRUE(p->MuestraPlano(Plano::XZ));
    window_->FijarPlano(Plano::YZ); // the same angles on a lathe
    // YZ gives a lathe the same angles, but the view still reports only XZ.
    EXPECT_FALSE(p->MuestraPlano(Plano::YZ));
}

TEST_F(SimulationViews, OverlaysDrawThePathsInTheirColoursWhereTheyProject)
{
    // The window is destroyed before the colours are stored, and SetUp builds a new one that
    // starts with them.
    window_.reset();
    // The values are stored as decimal integers; the test expects 0xff0000 to show as Qt::blue and
    // 0x0000ff as Qt::red.
    setting("ColorT", std::to_string(0xff0000)); // blue
    setting("ColorR", std::to_string(0x0000ff)); // red
    SetUp();
    ASSERT_TRUE(open(squareProject()));
    TWindowPanel* p = panel(1);
    window_->FijarPlano(Plano::XY);
    // As called here, the first argument picks the real path and the second shows or hides it;
    // this shows only the theoretical path, drawn in ColorT.
    window_->MostrarTrayectoria(false, true);
    playToTheEnd();

    const CapaTrayectorias* overlay = p->capa();
    ASSERT_TRUE(overlay->proyeccion());
    const auto at = [&](double x, double y) {
        // Every point is projected at Z-2, the cutting depth, and rounded to the nearest overlay
        // pixel.
        const auto [px, py] = overlay->proyeccion()->Proyectar(x, y, -2);
        return QPoint(static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py)));
    };
    // Seen from above, X runs right and Y up, in the square's proportions.
    EXPECT_GT(at(80, 30).x(), at(0, 30).x());
    EXPECT_LT(at(40, 60).y(), at(40, 0).y());
    // The square's 80 by 60 sides should project to a width over height near 1.333, within 0.05.
    EXPECT_NEAR(double(at(80, 30).x() - at(0, 30).x()) / (at(40, 0).y() - at(40, 60).y()), 80.0 / 60.0, 0.05);
    const auto colourNear = [&](QPoint c) {
        // The 3 x 3 search returns the first fully opaque pixel, so a line one pixel off the
        // rounded point is still found.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QColor colour = overlay->imagen().pixelColor(c + QPoint(dx, dy));
                if (colour.alpha() == 255) return colour;
            }
        return QColor(Qt::transparent);
    };
    // Each point is the middle of one side, N70 to N100 in order.
    for (QPoint side : {at(40, 0), at(80, 30), at(40, 60), at(0, 30)})
        EXPECT_EQ(colourNear(side), QColor(Qt::blue)) << side.x() << "," << side.y();
    EXPECT_EQ(overlay->imagen().pixelColor(at(40, 30)).alpha(), 0) << "inside the square nothing is drawn";

    window_->MostrarTrayectoria(true, true);
    // Once shown, the real path covers the theoretical one, so the red path is seen at the shared
    // side.
    EXPECT_EQ(colourNear(at(40, 0)), QColor(Qt::red)) << "the real path lies over the theoretical one";
    // The corner X80 Y0 ends the N70 move, the seventh program line.
    EXPECT_EQ(overlay->LineaEn(at(80, 0)), 7);
    mouse(p, QEvent::MouseButtonPress, at(80, 0), Qt::LeftButton);
    mouse(p, QEvent::MouseButtonRelease, at(80, 0), Qt::LeftButton);
    EXPECT_EQ(text("PanelLineNo"), "7") << "a click on a point shows its program line";

    // Hiding the real path and then the theoretical one leaves that side transparent again.
    window_->MostrarTrayectoria(true, false);
    window_->MostrarTrayectoria(false, false);
    EXPECT_EQ(colourNear(at(40, 0)).alpha(), 0);
}

TEST_F(SimulationViews, TheNumericViewTakesTheGraphicAreasPlaceAndHidesTheOverlays)
{
    ASSERT_TRUE(open(copyExample("Torno/EjeTorno")));
    window_->MostrarTrayectoria(true, true);
    // The numeric view replaces the graphic area and turns the path overlays off.
    window_->VistaNumerica(true);
    EXPECT_TRUE(window_->vistaNumerica());
    EXPECT_FALSE(area()->isVisible());
    EXPECT_TRUE(child<QWidget>("PanelNumerico")->isVisible());
    EXPECT_FALSE(panel(1)->TrayecR());
    // The Y label is disabled for a lathe job.
    EXPECT_FALSE(child<QLabel>("LabelYAutoV")->isEnabled()) << "a lathe has no Y";
    playToTheEnd();
    // After the job the numeric X label shows the same text as the main X panel.
    EXPECT_EQ(text("LabelXAutoV"), text("PanelX"));
    EXPECT_FALSE(text("LabelHomeZAutoV").isEmpty());

    window_->Arrancar();
    window_->VistaNumerica(false);
    // The switch back is ignored during playback and only takes effect after Parar.
    EXPECT_TRUE(window_->vistaNumerica()) << "refused while the job plays";
    window_->Parar();
    window_->VistaNumerica(false);
    EXPECT_TRUE(area()->isVisible());
}

} // namespace
