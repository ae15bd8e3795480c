#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace talvora {

// Shown, window-modal, while a control library calculates: its button (and Esc) asks to stop the
// calculation; the window is closed by its owner when the calculation ends.
class TFormAbortarTrayectorias : public QDialog {
    Q_OBJECT
public:
    explicit TFormAbortarTrayectorias(QWidget* parent = nullptr);

    // How far the calculation has come.
    void MostrarProgreso(int bloques, int linea);

signals:
    void cancelar();

public slots:
    void reject() override;

private:
    QLabel* progreso_;
    QPushButton* boton_;
};

} // namespace talvora
