/*
 * Tests PedirNumero, which shows a modal dialog named "FormPedirNumero" asking for a whole number
 * and returns it, or -1 on cancel. Each test registers a CuandoSeAbra callback that types into the
 * edit "EditNumero" through Escribir and closes the dialog with a button or a key. For a refused
 * entry the callbacks nest: the first handles the message window, and that one then handles the
 * dialog when it is shown again.
 */
#include "VentanasPrueba.h"
#include "common/NumerosMensaje.h"
#include "common/Texts.h"
#include "widgets/PedirNumero.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

using namespace talvora;
using namespace talvora::prueba;

namespace {

class NumericDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PrepararAplicacion(); }

    // Clears the edit first, so typing replaces the offered number. The ASSERT_NE returns only
    // from this helper, not from the test.
    static void Escribir(QWidget* dialogo, const QString& texto)
    {
        auto* edit = dialogo->findChild<QLineEdit*>("EditNumero");
        ASSERT_NE(edit, nullptr);
        edit->clear();
        QTest::keyClicks(edit, texto);
    }
};

TEST_F(NumericDialog, ShowsCaptionsAndOffersTheCurrentNumber)
{
    struct Caso {
        int actual;
        QString ofrecido;
    };
    // The current number is offered as it is, except that 0 offers 1. Return accepts the offered
    // number.
    for (const Caso& caso : {Caso{25, "25"}, Caso{0, "1"}}) {
        QString ofrecido;
        CuandoSeAbra("FormPedirNumero", [&ofrecido](QWidget* dialogo) {
            EXPECT_EQ(dialogo->windowTitle().toStdString(), TextoNumerado(msg::TituloPedirNumero));
            EXPECT_EQ(TextoDe(dialogo, "LabelNumero").toStdString(), TextoNumerado(msg::EtiquetaPedirNumero));
            EXPECT_EQ(dialogo->findChild<QPushButton*>("BotonAceptar")->text(), "OK");
            EXPECT_EQ(dialogo->findChild<QPushButton*>("BotonCancelar")->text(), "Cancel");
            ofrecido = dialogo->findChild<QLineEdit*>("EditNumero")->text();
            QTest::keyClick(dialogo->findChild<QLineEdit*>("EditNumero"), Qt::Key_Return);
        });
        EXPECT_EQ(PedirNumero(500, caso.actual), caso.ofrecido.toInt());
        EXPECT_EQ(ofrecido, caso.ofrecido);
    }
}

TEST_F(NumericDialog, WholeNumbersAreReturnedAndAnEmptyEntryRefusedWithTheDialogKeptOpen)
{
    struct Caso {
        QString entrada;
        std::optional<int> numero; // nullopt: refused
    };
    // The edit drops every key that is not a digit.
    const Caso casos[] = {{"42", 42},         {" 7 ", 7}, {"0", 0},    {"abc", std::nullopt},
                          {"", std::nullopt}, {"-1", 1},  {"1.5", 15}, {"+3", 3}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.entrada.toStdString());
        QString mensaje;
        bool sigueAbierto = false;
        CuandoSeAbra("FormPedirNumero", [&](QWidget* dialogo) {
            Escribir(dialogo, caso.entrada);
            if (caso.numero) {
                dialogo->findChild<QPushButton*>("BotonAceptar")->click();
                return;
            }
            // Registered before the click that shows the message. It records the row, dismisses
            // the message, and then expects the same dialog object to come back, which it cancels
            // so that PedirNumero returns -1.
            CuandoSeAbra("FormMsg", [&, dialogo](QWidget* aviso) {
                mensaje = TextoDe(aviso, "Fila1");
                aviso->findChild<QPushButton*>("BotonAceptar")->click();
                CuandoSeAbra("FormPedirNumero", [&, dialogo](QWidget* otraVez) {
                    sigueAbierto = otraVez == dialogo;
                    otraVez->findChild<QPushButton*>("BotonCancelar")->click();
                });
            });
            dialogo->findChild<QPushButton*>("BotonAceptar")->click();
        });
        const int resultado = PedirNumero(9999, 1);
        if (caso.numero) {
            EXPECT_EQ(resultado, *caso.numero);
        } else {
            EXPECT_EQ(resultado, -1);
            EXPECT_EQ(mensaje.toStdString(), Mensaje(msg::NumeroNoValido));
            EXPECT_TRUE(sigueAbierto);
        }
    }
}

TEST_F(NumericDialog, CancelAndEscReturnMinusOne)
{
    for (bool esc : {false, true}) {
        CuandoSeAbra("FormPedirNumero", [esc](QWidget* dialogo) {
            Escribir(dialogo, "12");
            if (esc)
                QTest::keyClick(dialogo, Qt::Key_Escape);
            else
                dialogo->findChild<QPushButton*>("BotonCancelar")->click();
        });
        EXPECT_EQ(PedirNumero(100, 5), -1) << esc;
    }
}

// A maximum of 120 has three digits, so "12345" keeps only "123" and Return gives 123.
TEST_F(NumericDialog, EntryIsAsLongAsTheDigitsOfTheMaximum)
{
    CuandoSeAbra("FormPedirNumero", [](QWidget* dialogo) {
        Escribir(dialogo, "12345");
        QTest::keyClick(dialogo->findChild<QLineEdit*>("EditNumero"), Qt::Key_Return);
    });
    EXPECT_EQ(PedirNumero(120, 1), 123);
}

} // namespace
