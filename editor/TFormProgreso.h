#pragma once

#include <QDialog>

class QProgressBar;

namespace talvora::editor {

// The progress of a long operation on the program, with Cancel: Cancel (or Esc) only raises the flag
// the operation looks at; the window is closed by its owner.
class TFormProgreso : public QDialog {
    Q_OBJECT
public:
    TFormProgreso(int titulo, QWidget* parent = nullptr);

    void Avanzar(int porcentaje);
    bool cancelado() const { return cancelado_; }

public slots:
    void reject() override;

private:
    QProgressBar* barra_;
    bool cancelado_ = false;
};

} // namespace talvora::editor
