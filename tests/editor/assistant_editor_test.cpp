/*
 * Drives the whole editor window on a turning program. It opens the file, puts the cursor inside
 * the second G71 line and triggers the assistant action. A handler registered before the trigger
 * edits the feed and accepts. The checks confirm that only that line changed, that the document is
 * marked modified and that the cursor ends at that line's end.
 */
#include "EditorWindow.h"
#include "editor/AreaEdicion.h"

#include <QLineEdit>
#include <QTextBlock>

namespace talvora::prueba {

namespace {

// F2 on a cycle already in the program shows its values and rewrites only its own line.
TEST_F(EditorWindow, F2OnACycleRewritesItsBlockInPlace)
{
    // The area holds the program without its % line, so the N10 G71 line is block 2 and column 5
    // falls inside G71.
    Escribir(nc_, "%\nG00 X60 Z5\nG71 U2 R0.5\nN10 G71 P100 Q200 U0.5 W0.1 F0.2 (ROUGH)\nN100 G00 X20\n");
    auto v = Abrir();
    QTextCursor cursor(v->area()->document()->findBlockByNumber(2));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 5);
    v->area()->setTextCursor(cursor);
    CuandoSeAbra("FormAsistenteEdit", [](QWidget* a) {
        EXPECT_EQ(a->windowTitle(), "Stock removal in turning: profile");
        EXPECT_FALSE(a->findChild<QWidget*>("ComboBoxModo"));
        // Field 5 shows 0.2, the F word of this line.
        auto* avance = a->findChild<QLineEdit*>("EditMascara5");
        EXPECT_EQ(avance->text(), "0.2");
        avance->setText("0.25");
        a->findChild<QPushButton*>("ButtonAceptar")->click();
    });
    Accion(*v, "actAyudaGM")->trigger();
    EXPECT_EQ(v->area()->toPlainText(),
              "G00 X60 Z5\nG71 U2 R0.5\nN10 G71 P100 Q200 U0.5 W0.1 F0.25 (ROUGH)\nN100 G00 X20");
    EXPECT_TRUE(v->modificado());
    EXPECT_EQ(v->area()->textCursor().blockNumber(), 2);
    EXPECT_TRUE(v->area()->textCursor().atBlockEnd());
    // Clears the modified flag the edit set, so the window is left with an unmodified document.
    v->area()->document()->setModified(false);
}

} // namespace

} // namespace talvora::prueba
