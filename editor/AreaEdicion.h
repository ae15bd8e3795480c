#pragma once

#include <QPlainTextEdit>

namespace talvora::editor {

// The edit area: plain text without wrapping, a gutter with the line numbers, and the Insert key
// switching between insert and overwrite.
class AreaEdicion : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit AreaEdicion(QWidget* parent = nullptr);

    int anchoMargen() const;
    void PintarMargen(QPaintEvent* evento);

signals:
    void modoEscrituraCambiado(bool sobrescribir);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    QWidget* margen_;
};

} // namespace talvora::editor
