#pragma once

#include "PosicionVentana.h"

#include <QDialog>

#include <filesystem>
#include <string>

class QTreeWidget;
class QTreeWidgetItem;

namespace talvora::editor {

// The function tree: a floating tool window listing the control's functions by group, read from the
// `_FUN_` texts of the control's language file `idioma`. Double-click or Enter on a function chooses it.
class TFormFunCNC : public QDialog {
    Q_OBJECT
public:
    TFormFunCNC(const std::string& control, const std::filesystem::path& idioma, QWidget* parent);

    QTreeWidget* arbol() const { return arbol_; }

    // The window's place and visibility as the settings file keeps them.
    PosicionVentana posicion() const;
    void Colocar(const PosicionVentana& posicion);
    // The design placement: at the right of the screen, below the editor's bars.
    static PosicionVentana PosicionInicial();

signals:
    // The function word of the chosen item ("G01").
    void funcionElegida(const QString& funcion);
    // Escape: the text takes the keyboard again.
    void volverAlTexto();
    void visibilidadCambiada(bool visible);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;

private:
    void Elegir(QTreeWidgetItem* elemento);
    void Llenar(const std::string& control, const std::filesystem::path& idioma);

    QTreeWidget* arbol_;
};

} // namespace talvora::editor
