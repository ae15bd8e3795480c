#pragma once

#include <QKeySequence>
#include <QPlainTextEdit>

#include <utility>
#include <vector>

class QAction;

namespace talvora::editor {

// The edit area: plain text without wrapping, a gutter with the line numbers, and the Insert key
// switching between insert and overwrite.
class AreaEdicion : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit AreaEdicion(QWidget* parent = nullptr);

    int anchoMargen() const;
    // Some line holds more than blanks; found without copying the text.
    bool tieneTexto() const;
    void PintarMargen(QPaintEvent* evento);

    // Marks line `bloque` (0-based) in the gutter with its error text, shown as the gutter's tool tip;
    // an empty text takes the mark away. The mark moves with its line.
    void MarcarLinea(int bloque, const QString& error);
    QString ErrorDeLinea(int bloque) const;
    // The error text of the line at height `y` of the gutter.
    QString ErrorEnAltura(int y) const;
    // Where the gutter's caret marker stands: the top of its triangle, in gutter coordinates.
    int alturaMarca() const { return cursorRect().top() + 5; }
    static QColor colorMarca() { return QColor(0, 0, 170); }
    // Whether the Insert key switches between insert and overwrite (not in configuration mode).
    void PermitirCambioEscritura(bool permitir) { cambioEscritura_ = permitir; }
    // The text's own key for `tecla` (cut, copy, paste...) runs the window's command `orden` instead, so
    // that it keeps the command's permission and rules like the menus do; a disabled command does nothing.
    void OrdenParaTecla(QKeySequence::StandardKey tecla, QAction* orden) { ordenes_.emplace_back(tecla, orden); }

signals:
    void modoEscrituraCambiado(bool sobrescribir);

protected:
    bool event(QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    QAction* OrdenDeTecla(QKeyEvent* evento) const;

    QWidget* margen_;
    std::vector<std::pair<QKeySequence::StandardKey, QAction*>> ordenes_;
    bool cambioEscritura_ = true;
};

} // namespace talvora::editor
