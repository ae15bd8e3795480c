#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace talvora::editor {

// Asks for the first block number and the step of renumbering (up to four digits each); OK only with
// both filled in and a step above 0.
class TFormRenumerar : public QDialog {
    Q_OBJECT
public:
    TFormRenumerar(int inicio, int paso, QWidget* parent = nullptr);
    int inicio() const;
    int paso() const;

private:
    void Comprobar();

    QLineEdit* inicio_;
    QLineEdit* paso_;
    QPushButton* aceptar_;
};

} // namespace talvora::editor
