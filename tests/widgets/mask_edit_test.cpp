/*
 * Tests TEditMascara, a line edit that keeps its text a number within a number of integer and
 * decimal digits, a sign rule (TSigno) and a separator. Preparar sets the rules and the text on
 * the shared edit and puts the caret at the end. Each test then drives the edit with QTest key
 * events, the clipboard or drag-and-drop events, and compares the resulting text from tables of
 * cases.
 */
#include "VentanasPrueba.h"
#include "widgets/TEditMascara.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

using namespace talvora;
using namespace talvora::prueba;

namespace {

class MaskEdit : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PrepararAplicacion(); }

    void SetUp() override
    {
        edit_.show();
        edit_.setFocus();
    }

    void Preparar(int ent, int dec, TSigno signo, const QString& texto)
    {
        edit_.setDigEnt(ent);
        edit_.setDigDec(dec);
        edit_.setSigno(signo);
        edit_.setSeparator(TSeparator::Punto);
        edit_.setText(texto);
        // end(false) moves the caret after the text without selecting it, so typed keys append.
        edit_.end(false);
    }

    TEditMascara edit_;
};

TEST_F(MaskEdit, ANewEditHoldsZeroWithTheDefaultRules)
{
    TEditMascara edit;
    EXPECT_EQ(edit.text(), "0");
    EXPECT_EQ(edit.DigEnt(), 4);
    EXPECT_EQ(edit.DigDec(), 4);
    EXPECT_EQ(edit.Signo(), TSigno::nada);
    EXPECT_EQ(edit.Separator(), TSeparator::Punto);
}

TEST_F(MaskEdit, TypedKeysFollowTheSignRuleAndDigitCounts)
{
    struct Caso {
        int ent, dec;
        TSigno signo;
        QString teclas, esperado;
    };
    // With 4 integer and 3 decimal digits, "12345.6789" loses the fifth integer digit and the
    // fourth decimal, giving "1234.678". nega allows only a leading minus and posi only a leading
    // plus, and ambos refuses a sign after digits. With no decimals the separator, letters and the
    // space are dropped. A leading separator gets a zero in front, also after a minus sign.
    const Caso casos[] = {{4, 3, TSigno::nada, "12345.6789", "1234.678"},
                          {4, 3, TSigno::nega, "+-+12", "-12"},
                          {4, 3, TSigno::posi, "-+5-", "+5"},
                          {4, 3, TSigno::ambos, "-3+", "-3"},
                          {3, 0, TSigno::nada, "1.2a 3", "123"},
                          {4, 2, TSigno::nada, ".55", "0.55"},
                          {2, 2, TSigno::nega, "-.1", "-0.1"}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.teclas.toStdString());
        Preparar(caso.ent, caso.dec, caso.signo, "");
        QTest::keyClicks(&edit_, caso.teclas);
        EXPECT_EQ(edit_.text(), caso.esperado);
    }
    // The zero goes in front of a separator typed into an empty edit, the caret after the separator.
    Preparar(4, 3, TSigno::nada, "");
    QTest::keyClick(&edit_, Qt::Key_Period);
    EXPECT_EQ(edit_.text(), "0.");
    EXPECT_EQ(edit_.cursorPosition(), 2);
}

TEST_F(MaskEdit, EditingKeysKeepTheIntegerPartWithinBounds)
{
    // The caret sits after the separator. Backspace would join "123" and "45" into 5 integer
    // digits, more than 4, so it is refused; Delete before the separator is refused for the same
    // reason.
    Preparar(4, 3, TSigno::nada, "123.45");
    edit_.setCursorPosition(4);
    QTest::keyClick(&edit_, Qt::Key_Backspace);
    EXPECT_EQ(edit_.text(), "123.45");
    edit_.setCursorPosition(3);
    QTest::keyClick(&edit_, Qt::Key_Delete);
    EXPECT_EQ(edit_.text(), "123.45");
    // Backspace first removes the 3, leaving "12.45". Deleting the separator then gives "1245",
    // which fits in 4 digits.
    QTest::keyClick(&edit_, Qt::Key_Backspace);
    QTest::keyClick(&edit_, Qt::Key_Delete);
    EXPECT_EQ(edit_.text(), "1245");
    // A selection of the separator is cut only when the digits still fit.
    Preparar(2, 2, TSigno::nada, "12.34");
    edit_.setSelection(2, 1);
    QTest::keyClick(&edit_, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(edit_.text(), "12.34");
    // Keys the edit does not handle go on to the window.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&edit_, &escape);
    // The edit leaves Escape unaccepted, so the event goes on to the parent window.
    EXPECT_FALSE(escape.isAccepted());
}

TEST_F(MaskEdit, PastedAndDroppedTextIsFilteredAsAWhole)
{
    struct Caso {
        QString inicial, pegado, esperado;
    };
    // A paste is accepted or refused whole, with 4 integer and 2 decimal digits and no sign. "1a"
    // is refused, and so are a sign, "99"+"999" (5 digits) and "1.2"+"3.4" (a second separator).
    // "12"+"3" gives "123".
    const Caso casos[] = {{"", "12.5", "12.5"}, {"", "1a", ""},        {"7", "-5", "7"},
                          {"99", "999", "99"},  {"1.2", "3.4", "1.2"}, {"12", "3", "123"}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.pegado.toStdString());
        Preparar(4, 2, TSigno::nada, caso.inicial);
        QApplication::clipboard()->setText(caso.pegado);
        QTest::keyClick(&edit_, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit_.text(), caso.esperado);
        // The context menu's paste bypasses the keys: the edit takes it back all the same.
        Preparar(4, 2, TSigno::nada, caso.inicial);
        edit_.paste();
        EXPECT_EQ(edit_.text(), caso.esperado);
    }

    for (const QString& soltado : {QString("x1"), QString("42")}) {
        Preparar(4, 2, TSigno::nada, "");
        QMimeData datos;
        datos.setText(soltado);
        // A drag-enter event goes first, as in a real drag, and the drop then follows. "x1" is
        // refused whole and "42" is taken.
        QDragEnterEvent entrada(QPoint(5, 5), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&edit_, &entrada);
        QDropEvent soltar(QPointF(5, 5), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier, QEvent::Drop);
        QApplication::sendEvent(&edit_, &soltar);
        EXPECT_EQ(edit_.text(), soltado == "42" ? "42" : "") << soltado.toStdString();
    }
}

} // namespace
