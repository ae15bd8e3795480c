#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QListWidget;

namespace talvora::editor {

// The error list of the whole-program check: one row per error, "Line (n)- text"; a double-click or
// Enter on a row asks to go to its line.
class TFormErrores : public QDialog {
    Q_OBJECT
public:
    explicit TFormErrores(QWidget* parent = nullptr);

    struct Fila {
        int linea; // 1-based
        std::string texto;
    };
    void Mostrar(const std::vector<Fila>& filas);
    int filas() const;

    // Its place goes to the user's settings, as the next editor will open it.
    void GuardarPosicion() const;

signals:
    void irALinea(int linea);

protected:
    void hideEvent(QHideEvent* evento) override;

private:
    QListWidget* lista_;
};

} // namespace talvora::editor
