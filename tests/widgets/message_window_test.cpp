/*
 * Tests TFormMsg, the message window, and MostrarMensaje and MostrarExcepcion, which show it
 * modally and return the chosen result. Because those calls block until the window closes, a test
 * first registers a callback with CuandoSeAbra for a window named "FormMsg". The callback inspects
 * the window and closes it with a click or a key, after which the returned result is checked.
 * Other tests build a TFormMsg directly to check its buttons, caption, icon, row labels and
 * geometry.
 */
#include "VentanasPrueba.h"
#include "common/Errors.h"
#include "common/NumerosMensaje.h"
#include "widgets/TFormMsg.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace talvora;
using namespace talvora::prueba;

namespace {

class MessageWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PrepararAplicacion(); }

    // Shows the message and clicks its button `boton` (object name), or presses `tecla` when no button
    // is named; returns the result.
    static int Responder(int tipoBotones, const QString& boton, Qt::Key tecla = Qt::Key_unknown)
    {
        CuandoSeAbra("FormMsg", [boton, tecla](QWidget* ventana) {
            if (boton.isEmpty())
                QTest::keyClick(ventana, tecla);
            else if (auto* pulsado = ventana->findChild<QPushButton*>(boton))
                pulsado->click();
            else
                ADD_FAILURE() << "no button " << boton.toStdString();
        });
        return MostrarMensaje(QStringLiteral("Pregunta"), IconoConfirmacion, tipoBotones);
    }

    static QStringList Botones(const TFormMsg& ventana)
    {
        QList<QPushButton*> botones = ventana.findChildren<QPushButton*>();
        // The buttons are sorted by x so the list reads left to right and can be compared with
        // each case's list of buttons.
        std::sort(botones.begin(), botones.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
        QStringList textos;
        for (QPushButton* boton : botones) textos << boton->objectName() + "=" + boton->text();
        return textos;
    }
};

TEST_F(MessageWindow, ButtonKindsGiveTheirButtonsTheirResultsAndTheirEscResult)
{
    struct Caso {
        int tipo;
        QStringList botones; // left to right
        std::vector<int> resultados;
        int esc;
    };
    // Results are listed in button order. Esc gives the cancel result, or the No result when there
    // is no cancel button.
    const Caso casos[] = {
        {BotonesAceptar, {"BotonAceptar=OK"}, {ResultadoAceptar}, ResultadoAceptar},
        {BotonesAceptarCancelar, {"BotonAceptar=OK", "BotonCancelar=Cancel"}, {1, 2}, ResultadoCancelar},
        {BotonesSiNo, {"BotonSi=Yes", "BotonNo=No"}, {6, 7}, ResultadoNo},
        {BotonesSiNoCancelar, {"BotonSi=Yes", "BotonNo=No", "BotonCancelar=Cancel"}, {6, 7, 2}, ResultadoCancelar},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tipo);
        TFormMsg ventana("x", IconoInformacion, caso.tipo);
        ASSERT_EQ(Botones(ventana), caso.botones);
        // The first button is the default, so Enter gives its result.
        EXPECT_TRUE(ventana.findChild<QPushButton*>(caso.botones.front().section('=', 0, 0))->isDefault());
        EXPECT_EQ(Responder(caso.tipo, {}, Qt::Key_Return), caso.resultados.front());
        for (int i = 0; i < caso.botones.size(); ++i)
            EXPECT_EQ(Responder(caso.tipo, caso.botones[i].section('=', 0, 0)),
                      caso.resultados[static_cast<size_t>(i)]);
        EXPECT_EQ(Responder(caso.tipo, {}, Qt::Key_Escape), caso.esc);
    }
}

TEST_F(MessageWindow, IconKindGivesCaptionAndIcon)
{
    struct Caso {
        int tipo;
        QString caption;
        bool icono;
    };
    const Caso casos[] = {{IconoInformacion, "Information", true},
                          {IconoAviso, "Warning", true},
                          {IconoError, "Error", true},
                          {IconoConfirmacion, "Confirmation", true},
                          {SinIcono, "", false}};
    for (const Caso& caso : casos) {
        TFormMsg ventana("x", caso.tipo, BotonesAceptar);
        EXPECT_EQ(ventana.objectName(), "FormMsg");
        EXPECT_EQ(ventana.windowTitle(), caso.caption) << caso.tipo;
        auto* icono = ventana.findChild<QLabel*>("Icono");
        EXPECT_EQ(icono != nullptr, caso.icono) << caso.tipo;
        if (icono) {
            EXPECT_FALSE(icono->pixmap().isNull()) << caso.tipo;
        }
    }
}

TEST_F(MessageWindow, TextIsSplitIntoTrimmedRowsThatSizeTheWindow)
{
    const QString largo = "  Una fila bastante más larga que las demás, para que mande en el ancho  ";
    // Rows are split at "\n\r" and trimmed, leading tab included. The longest row sets the window
    // width: at least its text width plus 50.
    TFormMsg tres("  primera \n\r" + largo + "\n\r\tsegunda", IconoAviso, BotonesAceptar);
    EXPECT_EQ(TextoDe(&tres, "Fila1"), "primera");
    EXPECT_EQ(TextoDe(&tres, "Fila2"), largo.trimmed());
    EXPECT_EQ(TextoDe(&tres, "Fila3"), "segunda");
    EXPECT_EQ(tres.findChildren<QLabel*>(QRegularExpression("^Fila")).size(), 3);
    const int anchoLargo = tres.fontMetrics().horizontalAdvance(largo.trimmed());
    EXPECT_GE(tres.width(), anchoLargo + 50);
    EXPECT_GE(tres.findChild<QLabel*>("Fila2")->width(), anchoLargo);

    // Other line breaks make rows as well, so that no row is cut off.
    TFormMsg otros("uno\ndos\r\ntres\n\rcuatro", IconoAviso, BotonesAceptar);
    QStringList filas;
    for (int i = 1; i <= 5; ++i) filas << TextoDe(&otros, QString("Fila%1").arg(i));
    EXPECT_EQ(filas, (QStringList{"uno", "dos", "tres", "cuatro", ""}));

    // One short row and three buttons: the buttons set the width; fewer rows make a lower window.
    TFormMsg uno("a", IconoAviso, BotonesSiNoCancelar);
    EXPECT_EQ(uno.findChildren<QLabel*>(QRegularExpression("^Fila")).size(), 1);
    const int anchoBoton = uno.findChild<QPushButton*>("BotonSi")->width();
    EXPECT_GE(uno.width(), 3 * anchoBoton + 84);
    EXPECT_LT(uno.height(), tres.height());

    // Rows never hide the buttons, and the buttons stay inside the window, evenly spread.
    const auto* si = uno.findChild<QPushButton*>("BotonSi");
    const auto* no = uno.findChild<QPushButton*>("BotonNo");
    const auto* cancelar = uno.findChild<QPushButton*>("BotonCancelar");
    // The gaps between neighbouring buttons are equal, and the left and right margins agree within
    // 3 pixels.
    EXPECT_EQ(no->x() - si->geometry().right(), cancelar->x() - no->geometry().right());
    EXPECT_NEAR(si->x(), uno.width() - 1 - cancelar->geometry().right(), 3);
    for (const TFormMsg* ventana : {&tres, &uno}) {
        const auto* boton = ventana->findChildren<QPushButton*>().front();
        const auto* ultimaFila = ventana->findChildren<QLabel*>(QRegularExpression("^Fila")).back();
        // Every row label ends above the first button, and the button ends inside the window.
        EXPECT_GT(boton->y(), ultimaFila->geometry().bottom());
        EXPECT_LE(boton->geometry().bottom(), ventana->height());
    }
}

TEST_F(MessageWindow, PlacedBelowThePointOrAboveItWhenItWouldNotFit)
{
    const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
    struct Caso {
        int y;
        bool debajo;
    };
    // At y=100 the window fits below the point. At 20 pixels above the screen's bottom it does
    // not, so it goes above.
    for (const Caso& caso : {Caso{100, true}, Caso{pantalla.bottom() - 20, false}}) {
        QRect geometria;
        CuandoSeAbra("FormMsg", [&geometria](QWidget* ventana) {
            geometria = ventana->geometry();
            QTest::keyClick(ventana, Qt::Key_Escape);
        });
        MostrarMensaje(QStringLiteral("Junto al punto"), IconoInformacion, BotonesAceptar, 200, caso.y);
        EXPECT_EQ(geometria.x(), 200);
        // Below, the top is 14 pixels under the point. Above, the window ends 14 pixels over it. x
        // is always the point's x.
        if (caso.debajo)
            EXPECT_EQ(geometria.y(), caso.y + 14);
        else
            EXPECT_EQ(geometria.bottom() + 1, caso.y - 14);
    }
    // Without a point: centred on the screen.
    QRect geometria;
    CuandoSeAbra("FormMsg", [&geometria](QWidget* ventana) {
        geometria = ventana->geometry();
        QTest::keyClick(ventana, Qt::Key_Escape);
    });
    // The std::string overload with no point centres the window on the screen's available area.
    MostrarMensaje(std::string("Centrado"), IconoInformacion, BotonesAceptar);
    EXPECT_NEAR(geometria.center().x(), pantalla.center().x(), 1);
    EXPECT_NEAR(geometria.center().y(), pantalla.center().y(), 1);
}

TEST_F(MessageWindow, FailuresAreShownByTheirMessageWithErrorIconAndOneButton)
{
    struct Caso {
        const char* nombre;
        std::function<void()> lanzar;
        QString fila;
    };
    // A numbered message with a detail gets ": detail" appended, and one with arguments has them
    // put into its text. Any other error shows its message followed by ": " and the path.
    const Caso casos[] = {
        {"numbered, with detail", [] { throw NumberedError(msg::CopiaConfiguracionNoBorrada, "/tmp/P.cf1"); },
         "The file cannot be deleted: /tmp/P.cf1"},
        {"numbered, with arguments",
         [] { throw NumberedError(msg::ProyectoNoExiste, std::vector<std::string>{"P.prj"}); },
         "The file P.prj does not exist"},
        {"any other", [] { throw FileError("/tmp/x.nc", "Cannot open file"); }, "Cannot open file: /tmp/x.nc"},
    };
    for (const Caso& caso : casos) {
        QString titulo, fila;
        int botones = 0;
        // Whatever the error, the window has the title "Error" and a single button; Return closes
        // it.
        CuandoSeAbra("FormMsg", [&](QWidget* ventana) {
            titulo = ventana->windowTitle();
            fila = TextoDe(ventana, "Fila1");
            botones = static_cast<int>(ventana->findChildren<QPushButton*>().size());
            QTest::keyClick(ventana, Qt::Key_Return);
        });
        try {
            caso.lanzar();
        } catch (const std::exception& error) {
            MostrarExcepcion(error);
        }
        EXPECT_EQ(titulo, "Error") << caso.nombre;
        EXPECT_EQ(fila, caso.fila) << caso.nombre;
        EXPECT_EQ(botones, 1) << caso.nombre;
    }
}

} // namespace
