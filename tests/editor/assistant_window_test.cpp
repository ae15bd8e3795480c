/*
 * Exercises the assistant dialog against a plain text area. The fixture builds a throwaway program
 * folder holding a test control definition and a drawing, and points the program folder and
 * configuration variables at it. It also fills a context naming that control in the Iso style.
 * Each test sets the text and cursor and registers with CuandoSeAbra what to do when the dialog or
 * a message opens. It then calls InsertarConAsistente or EditarConAsistente and checks the
 * returned flag, the text, the cursor and the modified flag. Nested handlers are registered inside
 * the outer one, before the click that opens the next window.
 */
#include "editor/AsistenteEditor.h"
#include "editor/TFormAsistenteEdit.h"
#include "editor/TextosAsistente.h"

#include "../widgets/VentanasPrueba.h"
#include "common/ActivityLog.h"
#include "common/TextHelpers.h"
#include "common/Texts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace talvora;
using namespace talvora::editor;
using prueba::CuandoSeAbra;
using prueba::TextoDe;

namespace {

// G01 with one mode (X, Y, Z, the X required) and a further document, G02 with two (by centre, by
// radius), drawn in Arco.svg.
const char* kControl =
    "#sib\tEspañol\tEnglish\n"
    "PRUEBA_AST_G01\tG01\\r\\nModo Recta\\r\\n\\r\\nRecta\\r\\n\\r\\nMovimiento recto.\\r\\n-\\r\\n"
    "G01 X Y Z\\r\\n-\\r\\nCota X\\r\\nCota Y\\r\\nCota Z\\r\\n-\\r\\n=X -4 3 10\\r\\n Y -4 3\\r\\n"
    " Z -4 3\\r\\n-\\r\\n-\\r\\nNoExiste.svg\\r\\n+\\r\\nRecta.pdf\\r\\n@\t\n"
    "PRUEBA_AST_G02\tG02\\r\\nModo Centro\\r\\n\\r\\nArco por centro\\r\\n\\r\\n-\\r\\n-\\r\\n"
    "Cota X\\r\\nCentro I\\r\\n-\\r\\n X -4 3 5\\r\\n I -4 3 2\\r\\n-\\r\\nNota\\r\\n-\\r\\nArco.svg\\r\\n"
    "+\\r\\n;;;;;\\r\\nModo Radio\\r\\n\\r\\nArco por radio\\r\\n\\r\\n-\\r\\n-\\r\\nCota X\\r\\n"
    "Radio R\\r\\nAvance F\\r\\n-\\r\\n X -4 3 5\\r\\n=R +4 3\\r\\n F +4 3 0.2\\r\\n-\\r\\n-\\r\\n"
    "Arco.svg\\r\\n*\t\n";

// A plain rectangle is enough for the dialog to draw a non-null picture; the NoExiste.svg named by
// G01 is never written, which gives the missing-picture case.
const char* kDibujo = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">)"
                      R"(<rect x="10" y="10" width="180" height="80" fill="none" stroke="black"/></svg>)";

class AssistantWindow : public ::testing::Test {
protected:
    // The application is prepared once for the whole suite, before any widget is made.
    static void SetUpTestSuite() { prueba::PrepararAplicacion(); }

    void SetUp() override
    {
        raiz_ = fs::temp_directory_path() / ("assistant-window-" + std::to_string(::getpid()));
        // Leftovers of an earlier run with the same process id are cleared first.
        fs::remove_all(raiz_);
        fs::create_directories(raiz_ / "Graphics");
        fs::create_directories(raiz_ / "CONTROLS" / "PRUEBA");
        std::ofstream(raiz_ / "Graphics" / "Arco.svg") << kDibujo;
        std::ofstream(raiz_ / "CONTROLS" / "PRUEBA" / "PRUEBA.sib") << kControl;
        ::setenv("TALVORA_PROGRAM_FOLDER", raiz_.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (raiz_ / "config").c_str(), 1);
        // The context names the PRUEBA control, its definition file and folder, and the Iso style.
        contexto_ = {"PRUEBA",
                     raiz_ / "CONTROLS" / "PRUEBA" / "PRUEBA.sib",
                     raiz_ / "CONTROLS" / "PRUEBA",
                     EstiloFormato::Iso,
                     {}};
        area_.show();
    }
    void TearDown() override { fs::remove_all(raiz_); }

    // The text with the cursor at `columna` of line `linea`.
    void Texto(const QString& texto, int linea, int columna)
    {
        area_.setPlainText(texto);
        // The flag is cleared so a test can tell whether the assistant itself modified the
        // document.
        area_.document()->setModified(false);
        QTextCursor cursor(area_.document()->findBlockByNumber(linea));
        cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, columna);
        area_.setTextCursor(cursor);
    }

    // Fields are named EditMascara1, 2 and so on in the order of the mode's values; for G02 by
    // radius, 2 is R and 3 is F.
    static QLineEdit* Campo(QWidget* v, int n) { return v->findChild<QLineEdit*>(QString("EditMascara%1").arg(n)); }
    static void Aceptar(QWidget* v) { v->findChild<QPushButton*>("ButtonAceptar")->click(); }

    fs::path raiz_;
    ContextoAsistente contexto_;
    QPlainTextEdit area_;
};

TEST_F(AssistantWindow, InsertModeOffersTheModesAndInsertsTheBlockAtTheCursor)
{
    Texto("G00 X0\n\nM30", 1, 0);
    bool visto = false;
    CuandoSeAbra("FormAsistenteEdit", [&](QWidget* v) {
        visto = true;
        auto* modos = v->findChild<QComboBox*>("ComboBoxModo");
        ASSERT_TRUE(modos);
        EXPECT_EQ(modos->count(), 2);
        EXPECT_EQ(v->windowTitle(), "Arco por centro");
        // Field 1 shows X's default of 5 from the definition.
        EXPECT_EQ(Campo(v, 1)->text(), "5");
        EXPECT_EQ(TextoDe(v, "PanelNotasTexto"), "Nota");
        EXPECT_FALSE(v->findChild<QLabel*>("ImageDibujo")->pixmap().isNull()) << "the picture is drawn";
        // The centre mode names no document after its + line, so the more-information button stays
        // hidden.
        EXPECT_FALSE(v->findChild<QPushButton*>("ButtonMasInformacion")->isVisible());
        modos->setCurrentIndex(1);
        EXPECT_EQ(v->windowTitle(), "Arco por radio");
        ASSERT_TRUE(Campo(v, 3));
        EXPECT_EQ(Campo(v, 3)->text(), "0.2");
        // The radius mode has no notes, so no notes panel is built for it.
        EXPECT_FALSE(v->findChild<QWidget*>("PanelNotas"));
        // The required radius left empty: the message, the dialog open, the field focused.
        CuandoSeAbra("FormMsg", [](QWidget* m) {
            EXPECT_EQ(TextoDe(m, "Fila1").toStdString(), Mensaje(texto::FaltaObligatorio, {"Radio R"}));
            m->findChild<QPushButton*>("BotonAceptar")->click();
        });
        Aceptar(v);
        EXPECT_TRUE(v->isVisible());
        EXPECT_EQ(v->focusWidget(), Campo(v, 2));
        // Once the radius is typed, the second Accept closes the dialog and the block is inserted.
        QTest::keyClicks(Campo(v, 2), "12.5");
        Aceptar(v);
    });
    ASSERT_TRUE(InsertarConAsistente(area_, contexto_, "G02", nullptr));
    EXPECT_TRUE(visto);
    // The defaults X5 and F0.2 join the typed R in the mode's order.
    EXPECT_EQ(area_.toPlainText(), "G00 X0\nG02 X5 R12.5 F0.2\nM30");
    // 17 is the block's length, so the cursor sits right after it.
    EXPECT_EQ(area_.textCursor().positionInBlock(), 17) << "the cursor is past the block";
    EXPECT_TRUE(area_.document()->isModified());
}

TEST_F(AssistantWindow, AnInsertInTheMiddleOfALineKeepsTheBlockApart)
{
    struct Caso {
        const char* texto;
        int columna;
        const char* resultado;
        int cursor; // column past the block
    };
    // G01's only default is X 10, so accepting unchanged inserts G01 X10, ending at column 11
    // after N10 and a space. A space is added only where the block would touch a word: on both
    // sides in N10X5, after it in N10 X5, and on neither side in N10 followed by a space.
    const Caso casos[] = {
        {"N10X5", 3, "N10 G01 X10 X5", 11},
        {"N10 X5", 4, "N10 G01 X10 X5", 11},
        {"N10 ", 4, "N10 G01 X10", 11},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.texto);
        Texto(caso.texto, 0, caso.columna);
        CuandoSeAbra("FormAsistenteEdit", [](QWidget* v) { Aceptar(v); });
        ASSERT_TRUE(InsertarConAsistente(area_, contexto_, "G01", nullptr));
        EXPECT_EQ(area_.toPlainText(), caso.resultado);
        EXPECT_EQ(area_.textCursor().positionInBlock(), caso.cursor);
    }
    // A selection is replaced, one undo step takes the whole insert back.
    Texto("N10X5Y7", 0, 3);
    QTextCursor seleccion = area_.textCursor();
    // Selecting X5 makes the insert replace it and meet Y7 directly.
    seleccion.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, 2);
    area_.setTextCursor(seleccion);
    CuandoSeAbra("FormAsistenteEdit", [](QWidget* v) { Aceptar(v); });
    ASSERT_TRUE(InsertarConAsistente(area_, contexto_, "G01", nullptr));
    EXPECT_EQ(area_.toPlainText(), "N10 G01 X10 Y7");
    // A single undo must restore the text, so the removal and the insert form one edit step.
    area_.undo();
    EXPECT_EQ(area_.toPlainText(), "N10X5Y7");
}

TEST_F(AssistantWindow, TheWindowIsAsTallAsItsContentWhileTheScreenHasRoomForIt)
{
    const QRect zona = QApplication::primaryScreen()->availableGeometry();
    struct Caso {
        int notas;
        bool desplaza;
    };
    // Thirty notes fit the screen and show no scroll bar, while two hundred do not and scroll; in
    // both cases the frame must stay inside the screen's available area.
    for (const Caso caso : {Caso{30, false}, Caso{200, true}}) {
        SCOPED_TRACE(caso.notas);
        TModoAsistente modo;
        modo.nombre = "G01";
        modo.titulo = "Recta";
        for (int i = 1; i <= caso.notas; ++i) modo.notas.push_back("Nota " + std::to_string(i));
        // The dialog is built directly with this one mode at index 0 and the fixture's graphics
        // and control folders.
        TFormAsistenteEdit v({modo}, 0, true, {raiz_ / "Graphics", raiz_, {}});
        v.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
        EXPECT_EQ(v.findChild<QScrollArea*>()->verticalScrollBar()->isVisible(), caso.desplaza);
        EXPECT_LE(v.frameGeometry().height(), zona.height());
        EXPECT_GE(v.frameGeometry().top(), zona.top());
        // Thirty lines of notes alone take more than 580 pixels, a height the screen has room beyond.
        if (!caso.desplaza) {
            EXPECT_GT(v.height(), 580);
        }
    }
}

TEST_F(AssistantWindow, ValuesOutsideTheLimitsAreRefusedInTheFieldWithTheReason)
{
    // A value in the text beyond the field's digits: shown, but not written back.
    Texto("N10 G1 X123456 Y2", 0, 5);
    CuandoSeAbra("FormAsistenteEdit", [&](QWidget* v) {
        EXPECT_FALSE(v->findChild<QComboBox*>("ComboBoxModo")) << "no mode list in edit mode";
        EXPECT_EQ(Campo(v, 1)->text(), "123456");
        Aceptar(v);
        EXPECT_TRUE(v->isVisible());
        // Accepting checks every field. X is refused with its label and the 4-digit limit, the
        // dialog stays open, and field 1 gets the focus.
        EXPECT_EQ(TextoDe(v, "LabelMotivo").toStdString(), Mensaje(texto::DemasiadosEnteros, {"Cota X", "4"}));
        EXPECT_EQ(v->focusWidget(), Campo(v, 1));
        // Typing: a fifth integer digit and a fourth decimal are refused as they are typed.
        Campo(v, 2)->clear();
        QTest::keyClicks(Campo(v, 2), "12345");
        // The fifth integer digit is not taken at all, and the reason appears at once.
        EXPECT_EQ(Campo(v, 2)->text(), "1234");
        EXPECT_EQ(TextoDe(v, "LabelMotivo").toStdString(), Mensaje(texto::DemasiadosEnteros, {"Cota Y", "4"}));
        QTest::keyClicks(Campo(v, 2), ".1234");
        // After the point only three decimals fit, so the fourth digit is dropped.
        EXPECT_EQ(Campo(v, 2)->text(), "1234.123");
        v->findChild<QPushButton*>("ButtonCancelar")->click();
    });
    ASSERT_TRUE(EditarConAsistente(area_, contexto_, nullptr));
    // Cancel leaves both the text and the modified flag untouched.
    EXPECT_EQ(area_.toPlainText(), "N10 G1 X123456 Y2");
    EXPECT_FALSE(area_.document()->isModified());
}

TEST_F(AssistantWindow, EditModeRewritesTheCallInPlace)
{
    // Column 5 falls inside g1, and the lower-case line shows that the rewrite upper-cases it.
    Texto("G00 X0\nn10 g1 x10 y20 ;keep\nM30", 1, 5);
    CuandoSeAbra("FormAsistenteEdit", [&](QWidget* v) {
        EXPECT_EQ(Campo(v, 1)->text(), "10");
        EXPECT_EQ(Campo(v, 2)->text(), "20");
        EXPECT_EQ(Campo(v, 3)->text(), "");
        EXPECT_TRUE(v->findChild<QLabel*>("ImageDibujo")->pixmap().isNull())
            << "a missing picture leaves its place empty";
        // The G01 record names Recta.pdf, so the more-information button shows.
        EXPECT_TRUE(v->findChild<QPushButton*>("ButtonMasInformacion")->isVisible());
        Campo(v, 2)->clear();
        QTest::keyClicks(Campo(v, 3), "-5");
        Aceptar(v);
    });
    ASSERT_TRUE(EditarConAsistente(area_, contexto_, nullptr));
    // X10 stays, Y20 goes and Z-5 is added in its place, while the G1 spelling and the comment are
    // kept.
    EXPECT_EQ(area_.toPlainText(), "G00 X0\nN10 G1 X10 Z-5 ;keep\nM30");
    EXPECT_TRUE(area_.document()->isModified());
    EXPECT_EQ(area_.textCursor().blockNumber(), 1);
    // Column 20 is the end of the rewritten line.
    EXPECT_EQ(area_.textCursor().positionInBlock(), 20);
}

TEST_F(AssistantWindow, ACallItCannotReadOpensWithTheDefaultsAndSaysSo)
{
    // Q7 is in neither G02 mode, so the call cannot be read.
    Texto("G02 Q7", 0, 1);
    CuandoSeAbra("FormMsg", [&](QWidget* m) {
        EXPECT_EQ(TextoDe(m, "Fila1").toStdString(), Mensaje(texto::LlamadaIlegible));
        // The dialog opens only after the message is dismissed, so its handler is registered here,
        // before that click.
        CuandoSeAbra("FormAsistenteEdit", [&](QWidget* v) {
            EXPECT_EQ(v->windowTitle(), "Arco por centro");
            // The fields show the centre mode's defaults, X 5 and I 2.
            EXPECT_EQ(Campo(v, 1)->text(), "5");
            EXPECT_EQ(Campo(v, 2)->text(), "2");
            Aceptar(v);
        });
        m->findChild<QPushButton*>("BotonAceptar")->click();
    });
    ASSERT_TRUE(EditarConAsistente(area_, contexto_, nullptr));
    // The unread Q7 stays, and the accepted defaults are appended after it.
    EXPECT_EQ(area_.toPlainText(), "G02 Q7 X5 I2");
}

// Each caption the assistant shows goes to the project's activity log under the function tree.
TEST_F(AssistantWindow, EveryModeShownIsLogged)
{
    // The log lines go to job.rec beside this path.
    contexto_.registro = raiz_ / "job";
    // Logging is switched on only around this call and off again right after it.
    FijarRegistroActivo(true);
    Texto("", 0, 0);
    CuandoSeAbra("FormAsistenteEdit", [](QWidget* v) {
        v->findChild<QComboBox*>("ComboBoxModo")->setCurrentIndex(1);
        v->findChild<QPushButton*>("ButtonCancelar")->click();
    });
    // Cancelling makes the insert return false and change nothing.
    EXPECT_FALSE(InsertarConAsistente(area_, contexto_, "G02", nullptr));
    FijarRegistroActivo(false);
    EXPECT_EQ(area_.toPlainText(), "");
    const std::vector<std::string> registro = readLines(raiz_ / "job.rec");
    // One line per mode shown, the first on opening and the second on switching, each ending with
    // the window path and the caption.
    ASSERT_EQ(registro.size(), 2u);
    EXPECT_TRUE(registro[0].ends_with(";   FormEditor;   TreeViewFun;   Arco por centro")) << registro[0];
    EXPECT_TRUE(registro[1].ends_with(";   FormEditor;   TreeViewFun;   Arco por radio")) << registro[1];
}

TEST_F(AssistantWindow, NoDefinitionIsSaidAndNoWordIsLeftToTheCaller)
{
    // G03 has no record in the PRUEBA definition.
    Texto("G03 X1", 0, 2);
    CuandoSeAbra("FormMsg", [&](QWidget* m) {
        EXPECT_EQ(TextoDe(m, "Fila1").toStdString(), Mensaje(texto::SinAsistente, {"PRUEBA_AST_G03"}));
        m->findChild<QPushButton*>("BotonAceptar")->click();
    });
    // The word was found, so true comes back even though only the message was shown and the text
    // is unchanged.
    EXPECT_TRUE(EditarConAsistente(area_, contexto_, nullptr));
    EXPECT_EQ(area_.toPlainText(), "G03 X1");

    Texto("G03 X1   ", 0, 8);
    // With the cursor in trailing spaces no function word is found, so false comes back and no
    // message is shown.
    EXPECT_FALSE(EditarConAsistente(area_, contexto_, nullptr));
}

} // namespace
