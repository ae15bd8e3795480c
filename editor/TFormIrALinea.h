#pragma once

#include <QDialog>

class QLineEdit;

namespace talvora::editor {

// Asks for a line number; refuses to close on OK until the entry is a whole number.
class TFormIrALinea : public QDialog {
    Q_OBJECT
public:
    TFormIrALinea(int linea, QWidget* parent = nullptr);
    int linea() const;

public slots:
    void accept() override;

private:
    QLineEdit* numero_;
};

} // namespace talvora::editor
