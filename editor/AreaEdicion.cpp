/*
 * A plain text editor with a line-number gutter. Margen is a child widget that the editor paints
 * and places over its left viewport margin. Errors are kept as per-line block user data, painted
 * as a red band in the gutter and shown as the gutter's tool tip. Keys bound to commands in
 * ordenes_ run those commands instead of being typed or reaching the window's shortcuts.
 */
#include "AreaEdicion.h"

#include <QAction>
#include <QKeyEvent>
#include <QPainter>
#include <QTextBlock>
#include <QToolTip>

namespace talvora::editor {

namespace {

// A line's error text; the block it is set on owns it, and setting new data deletes the old.
struct ErrorLinea : QTextBlockUserData {
    explicit ErrorLinea(QString t) : texto(std::move(t)) {}
    QString texto;
};

class Margen : public QWidget {
public:
    explicit Margen(AreaEdicion* area) : QWidget(area), area_(area) { setObjectName("Margen"); }
    QSize sizeHint() const override { return {area_->anchoMargen(), 0}; }

protected:
    void paintEvent(QPaintEvent* evento) override { area_->PintarMargen(evento); }
    // Tool tips show the error of the line under the mouse, or hide when it has none; returning
    // true keeps the base class from showing its own.
    bool event(QEvent* evento) override
    {
        if (evento->type() == QEvent::ToolTip) {
            auto* ayuda = static_cast<QHelpEvent*>(evento);
            const QString texto = area_->ErrorEnAltura(ayuda->pos().y());
            if (texto.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(ayuda->globalPos(), texto, this);
            return true;
        }
        return QWidget::event(evento);
    }

private:
    AreaEdicion* area_;
};

} // namespace

AreaEdicion::AreaEdicion(QWidget* parent) : QPlainTextEdit(parent), margen_(new Margen(this))
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont fuente("Courier New", 11);
    fuente.setStyleHint(QFont::Monospace);
    setFont(fuente);
    // The gutter widens as the line count gains a digit, as from 999 to 1000 lines.
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { setViewportMargins(anchoMargen(), 0, 0, 0); });
    // A scroll moves the gutter's picture by dy; any other repaint redraws only that stripe of the
    // gutter.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& zona, int dy) {
        if (dy != 0)
            margen_->scroll(0, dy);
        else
            margen_->update(0, zona.y(), margen_->width(), zona.height());
    });
    // The caret marker follows every key and click; scrolling moves it with the gutter.
    connect(this, &QPlainTextEdit::cursorPositionChanged, margen_, qOverload<>(&QWidget::update));
    setViewportMargins(anchoMargen(), 0, 0, 0);
}

int AreaEdicion::anchoMargen() const
{
    int digitos = 1;
    // Digits of the line count, as 1234 lines gives 4; at least three digit widths are kept, plus
    // 8 pixels.
    for (int n = std::max(1, blockCount()); n >= 10; n /= 10) ++digitos;
    return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(digitos, 3);
}

bool AreaEdicion::tieneTexto() const
{
    // Lines holding only whitespace do not count as text.
    for (QTextBlock bloque = document()->firstBlock(); bloque.isValid(); bloque = bloque.next())
        if (!bloque.text().trimmed().isEmpty()) return true;
    return false;
}

void AreaEdicion::PintarMargen(QPaintEvent* evento)
{
    QPainter pintor(margen_);
    pintor.fillRect(evento->rect(), QColor(236, 236, 236));
    pintor.setPen(QColor(120, 120, 120));
    const int actual = textCursor().blockNumber();
    QTextBlock bloque = firstVisibleBlock();
    // Top of the first visible line in viewport coordinates, which the gutter shares vertically.
    int arriba = qRound(blockBoundingGeometry(bloque).translated(contentOffset()).top());
    // Lines are walked down until past the bottom of the area being painted.
    while (bloque.isValid() && arriba <= evento->rect().bottom()) {
        const int alto = qRound(blockBoundingRect(bloque).height());
        if (bloque.isVisible() && arriba + alto >= evento->rect().top()) {
            // Lines with an error get a red band behind their number.
            if (bloque.userData()) pintor.fillRect(0, arriba, margen_->width(), alto, QColor(240, 150, 150));
            QFont fuente = font();
            // The caret's line number is drawn in bold.
            fuente.setBold(bloque.blockNumber() == actual);
            pintor.setFont(fuente);
            pintor.drawText(0, arriba, margen_->width() - 4, alto, Qt::AlignRight | Qt::AlignVCenter,
                            QString::number(bloque.blockNumber() + 1));
        }
        arriba += alto;
        bloque = bloque.next();
    }
    const int marca = alturaMarca();
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(colorMarca());
    // An 8-pixel-high triangle pointing right, with its top at alturaMarca(), filled with
    // colorMarca().
    pintor.drawPolygon(QPolygon({QPoint(1, marca), QPoint(7, marca + 4), QPoint(1, marca + 8)}));
}

void AreaEdicion::MarcarLinea(int bloque, const QString& error)
{
    QTextBlock linea = document()->findBlockByNumber(bloque);
    if (!linea.isValid()) return;
    // An empty error clears the line's mark; a number with no line is ignored.
    linea.setUserData(error.isEmpty() ? nullptr : new ErrorLinea(error));
    margen_->update();
}

QString AreaEdicion::ErrorDeLinea(int bloque) const
{
    // MarcarLinea stores ErrorLinea objects as the lines' user data; a line with none, or no such
    // line, gives an empty string.
    const auto* error = static_cast<ErrorLinea*>(document()->findBlockByNumber(bloque).userData());
    return error ? error->texto : QString();
}

QString AreaEdicion::ErrorEnAltura(int y) const
{
    // `y` is in gutter coordinates; the search stops at the first line starting below it.
    for (QTextBlock bloque = firstVisibleBlock(); bloque.isValid(); bloque = bloque.next()) {
        const QRectF zona = blockBoundingGeometry(bloque).translated(contentOffset());
        if (zona.top() > y) break;
        if (zona.bottom() >= y) return ErrorDeLinea(bloque.blockNumber());
    }
    return {};
}

QAction* AreaEdicion::OrdenDeTecla(QKeyEvent* evento) const
{
    // The first key sequence in ordenes_ that matches wins.
    for (const auto& [tecla, orden] : ordenes_)
        if (evento->matches(tecla)) return orden;
    return nullptr;
}

bool AreaEdicion::event(QEvent* evento)
{
    // Kept from the window's shortcuts: the key press below runs the command once.
    if (evento->type() == QEvent::ShortcutOverride && OrdenDeTecla(static_cast<QKeyEvent*>(evento))) {
        // Accepting the override sends the key to keyPressEvent as an ordinary key press.
        evento->accept();
        return true;
    }
    return QPlainTextEdit::event(evento);
}

void AreaEdicion::keyPressEvent(QKeyEvent* evento)
{
    if (QAction* orden = OrdenDeTecla(evento)) {
        // A disabled command still takes the key, so its text is not typed.
        if (orden->isEnabled()) orden->trigger();
        return;
    }
    if (evento->key() == Qt::Key_Insert && evento->modifiers() == Qt::NoModifier) {
        // While cambioEscritura_ is off, Insert is taken and does nothing; otherwise it switches
        // overwrite mode and reports the new mode.
        if (!cambioEscritura_) return;
        setOverwriteMode(!overwriteMode());
        emit modoEscrituraCambiado(overwriteMode());
        return;
    }
    QPlainTextEdit::keyPressEvent(evento);
}

void AreaEdicion::changeEvent(QEvent* evento)
{
    QPlainTextEdit::changeEvent(evento);
    // The gutter is as wide as the widest number in the new font.
    if (evento->type() == QEvent::FontChange) setViewportMargins(anchoMargen(), 0, 0, 0);
}

void AreaEdicion::resizeEvent(QResizeEvent* evento)
{
    QPlainTextEdit::resizeEvent(evento);
    const QRect zona = contentsRect();
    // The gutter fills the full height at the left of the contents, over the space kept by
    // setViewportMargins.
    margen_->setGeometry(zona.left(), zona.top(), anchoMargen(), zona.height());
}

} // namespace talvora::editor
