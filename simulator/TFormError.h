#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

namespace talvora {

// The programming errors of one step, one line each ("Line (12)- text"). Clicking an error names
// its program line, so the simulation window can show it.
class TFormError : public QDialog {
    Q_OBJECT
public:
    TFormError(const QString& titulo, const QStringList& errores, QWidget* parent = nullptr);

    QListWidget* lista() const { return lista_; }

signals:
    void lineaElegida(int linea);
    // A double-click on an error, or its context-menu command: the editor on its line.
    void editarLinea(int linea);

private:
    QListWidget* lista_;
};

} // namespace talvora
