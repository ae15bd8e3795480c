/*
 * Implements the masked number edit by testing each change against the ReglasMascara rules before
 * QLineEdit may apply it. keyPressEvent sorts keys: paste, cut and Delete are tested against the
 * clipboard text or the current text, cursor and selection gathered by estado; printable
 * characters and Backspace go through PulsarCaracter; keys it does not handle are ignored so they
 * reach the window. Drags and drops are refused unless their text passes the same test as a paste,
 * and ValidadorMascara turns back any other edit that leaves the mask.
 */
#include "TEditMascara.h"

#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QValidator>

namespace talvora {

namespace {

// The last guard: edits that bypass the key filter (the context menu's paste, undo) are taken back
// when they leave the mask. A text set by the program is not checked.
class ValidadorMascara : public QValidator {
public:
    // The validator is a child of the edit and reads the rules through the reference, so later
    // setter calls take effect on it at once.
    explicit ValidadorMascara(TEditMascara& edit) : QValidator(&edit), edit_(edit) {}
    State validate(QString& texto, int&) const override
    {
        // The text is converted to Latin-1 before the mask test, as in every other check of this
        // edit.
        return TextoEnMascara(edit_.reglas(), texto.toLatin1().toStdString()) ? Acceptable : Invalid;
    }

private:
    const TEditMascara& edit_;
};

// Keys the edit handles itself; the rest go on to the window (Escape, F1, shortcuts).
bool teclaDeMovimiento(int tecla)
{
    switch (tecla) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Insert: return true;
    default: return false;
    }
}

} // namespace

// The edit starts with "0" and its validator in place; the digit, sign and separator setters
// change reglas_ afterwards.
TEditMascara::TEditMascara(QWidget* parent) : QLineEdit(QStringLiteral("0"), parent)
{
    setValidator(new ValidadorMascara(*this));
}

void TEditMascara::setSeparator(TSeparator separator)
{
    separator_ = separator;
    // The rules hold the separator character itself, while separator_ keeps the value Separator
    // returns.
    reglas_.separador = CaracterSeparador(separator);
}

EstadoMascara TEditMascara::estado() const
{
    EstadoMascara estado;
    estado.texto = text().toLatin1().toStdString();
    estado.cursor = cursorPosition();
    // Without a selection, inicioSel and largoSel keep the defaults EstadoMascara gives them.
    if (hasSelectedText()) {
        estado.inicioSel = selectionStart();
        estado.largoSel = static_cast<int>(selectedText().size());
    }
    return estado;
}

bool TEditMascara::pegarPermitido(const QString& texto) const
{
    const QByteArray latin = texto.toLatin1();
    // Text with any character outside Latin-1 is refused: the round trip through Latin-1 changes
    // it, so the comparison fails before the rules are asked.
    return QString::fromLatin1(latin) == texto && PegadoPermitido(reglas_, latin.toStdString());
}

void TEditMascara::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        // A paste the rules refuse is swallowed without reaching QLineEdit.
        if (pegarPermitido(QGuiApplication::clipboard()->text())) QLineEdit::keyPressEvent(event);
        return;
    }
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::SelectAll)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        if (SuprimirPermitido(reglas_, estado())) QLineEdit::keyPressEvent(event);
        return;
    }
    const int tecla = event->key();
    // Only a plain Delete is tested here; Delete with a modifier has no text, so it falls to the
    // ignore below and goes on to the window.
    if (tecla == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        if (SuprimirPermitido(reglas_, estado())) QLineEdit::keyPressEvent(event);
        return;
    }
    if (teclaDeMovimiento(tecla)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString texto = event->text();
    // Ctrl and Meta combinations are not treated as characters even when they carry printable
    // text, so they go on as shortcuts.
    const bool caracter =
        texto.size() == 1 && texto[0].isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (!caracter && tecla != Qt::Key_Backspace) {
        event->ignore();
        return;
    }
    char c = kRetroceso;
    // Backspace is passed as kRetroceso and any non-ASCII character as '\0', leaving
    // PulsarCaracter to decide on them.
    if (tecla != Qt::Key_Backspace) c = texto[0].unicode() > 0x7f ? '\0' : static_cast<char>(texto[0].unicode());
    const Pulsacion pulsacion = PulsarCaracter(reglas_, estado(), c);
    // Accepting the event without applying it swallows the refused key, so it neither edits the
    // text nor reaches the window.
    if (!pulsacion.aceptada) {
        event->accept();
        return;
    }
    // When the rules ask for a leading zero, a "0" is appended at the end of the text before the
    // key itself is applied.
    if (pulsacion.ceroDelante) {
        deselect();
        end(false);
        insert(QStringLiteral("0"));
    }
    if (tecla == Qt::Key_Backspace && event->modifiers() != Qt::NoModifier) {
        // Ctrl+Backspace and the like remove more than the one character that was checked.
        backspace();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TEditMascara::dragEnterEvent(QDragEnterEvent* event)
{
    // A drag is taken only when its text would pass as a paste; ignoring it shows the drop as
    // refused.
    if (event->mimeData()->hasText() && pegarPermitido(event->mimeData()->text()))
        QLineEdit::dragEnterEvent(event);
    else
        event->ignore();
}

void TEditMascara::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasText() && pegarPermitido(event->mimeData()->text()))
        QLineEdit::dragMoveEvent(event);
    else
        event->ignore();
}

void TEditMascara::dropEvent(QDropEvent* event)
{
    if (event->mimeData()->hasText() && pegarPermitido(event->mimeData()->text()))
        QLineEdit::dropEvent(event);
    else
        event->ignore();
}

} // namespace talvora
