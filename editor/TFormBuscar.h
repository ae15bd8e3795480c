#pragma once

#include "Busqueda.h"

#include <QDialog>

class QLineEdit;
class QRadioButton;

namespace talvora::editor {

// The floating find window (`FormFind`) and, with `reemplazar`, the replace window (`FormReplace`):
// the text (upper case), the direction and the origin. After every search the origin goes back to the
// cursor, so that repeated OKs walk through the text.
class TFormBuscar : public QDialog {
    Q_OBJECT
public:
    TFormBuscar(bool reemplazar, QWidget* parent = nullptr);

    void Preparar(const QString& buscado, const QString& nuevo);
    QString buscado() const;
    QString nuevo() const;
    Busqueda como() const;

signals:
    void buscar();
    void reemplazarTodo();

private:
    void Aceptar();
    void CambiarDireccion();

    QLineEdit* texto_;
    QLineEdit* nuevo_ = nullptr;
    QRadioButton* anterior_;
    QRadioButton* principio_;
    QRadioButton* cursor_;
};

} // namespace talvora::editor
