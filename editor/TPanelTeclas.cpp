/*
 * A panel of nine buttons, each with a key name above it. Each button's command is looked up again
 * on every use, by the action name that TeclasPanel gives for the current set, among the QAction
 * children of `ventana_`. `Mostrar` switches the set, rewrites the captions and tips, and then
 * calls `Refrescar` to sync the enabled and checked states. The constructor connects the actions
 * that exist at that moment: any change to one refreshes the buttons, and running one moves the
 * panel to the set JuegoTrasOrden chooses. Actions added to the window later are not connected.
 */
#include "TPanelTeclas.h"

#include "common/Texts.h"
#include "widgets/AplicarConfiguracion.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvora::editor {

namespace {

// The position in this list is the key index, 0 for ESC and 1 to 8 for F1 to F8.
const char* const kNombresTecla[kTeclasPanel] = {"ESC", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8"};

} // namespace

TPanelTeclas::TPanelTeclas(QWidget* ventana, QWidget* parent) : QWidget(parent), ventana_(ventana)
{
    setObjectName("PanelTeclas");
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(2, 2, 2, 2);
    fila->setSpacing(2);
    for (int i = 0; i < kTeclasPanel; ++i) {
        auto* tecla = new QWidget(this);
        auto* columna = new QVBoxLayout(tecla);
        columna->setContentsMargins(0, 0, 0, 0);
        columna->setSpacing(0);
        auto* etiqueta = new QLabel(kNombresTecla[i], tecla);
        etiqueta->setAlignment(Qt::AlignCenter);
        auto* boton = new QPushButton(tecla);
        boton->setMinimumHeight(34);
        // Because the buttons take no focus, clicking one leaves keyboard focus where it was.
        boton->setFocusPolicy(Qt::NoFocus);
        boton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        columna->addWidget(etiqueta);
        columna->addWidget(boton);
        fila->addWidget(tecla, 1);
        botones_[static_cast<std::size_t>(i)] = boton;
        // The action is looked up when the button is clicked, so a click follows the set shown at
        // that moment; a key without an action does nothing.
        connect(boton, &QPushButton::clicked, this, [this, i] {
            if (QAction* accion = Accion(i)) accion->trigger();
        });
    }
    // Every command, from a key, a menu or a shortcut, may bring another set.
    for (QAction* accion : ventana_->findChildren<QAction*>()) {
        connect(accion, &QAction::changed, this, &TPanelTeclas::Refrescar);
        connect(accion, &QAction::triggered, this,
                [this, accion] { Mostrar(JuegoTrasOrden(juego_, accion->objectName().toStdString())); });
    }
    // Starting on the main set also fills in the first captions and states.
    Mostrar(JuegoTeclas::Principal);
}

QAction* TPanelTeclas::Accion(int tecla) const
{
    // `tecla` must be 0 to kTeclasPanel-1. An empty action name means the key has no command and
    // is never searched for.
    const std::string& nombre = TeclasPanel(juego_)[static_cast<std::size_t>(tecla)].accion;
    return nombre.empty() ? nullptr : ventana_->findChild<QAction*>(QString::fromStdString(nombre));
}

void TPanelTeclas::Mostrar(JuegoTeclas juego)
{
    juego_ = juego;
    for (int i = 0; i < kTeclasPanel; ++i) {
        const TeclaPanel& t = TeclasPanel(juego)[static_cast<std::size_t>(i)];
        QPushButton* boton = botones_[static_cast<std::size_t>(i)];
        const QString pista = t.pista ? QString::fromStdString(TextoNumerado(t.pista)) : QString();
        boton->setText(t.titulo ? QString::fromStdString(TextoNumerado(t.titulo)) : QString());
        boton->setToolTip(pista);
        boton->setStatusTip(pista);
    }
    Refrescar();
}

void TPanelTeclas::MostrarPermisos(bool permisos)
{
    permisos_ = permisos;
    Refrescar();
}

void TPanelTeclas::Refrescar()
{
    for (int i = 0; i < kTeclasPanel; ++i) {
        QPushButton* boton = botones_[static_cast<std::size_t>(i)];
        const QAction* accion = Accion(i);
        // A button is enabled only when its key has an action that is both enabled and visible.
        boton->setEnabled(accion && accion->isEnabled() && accion->isVisible());
        // Outside configuration mode the buttons are not checkable. Inside it, a button with an
        // action becomes a toggle whose checked state comes from PermitidoPorTag.
        boton->setCheckable(permisos_ && accion);
        boton->setChecked(permisos_ && accion && PermitidoPorTag(accion));
    }
}

void TPanelTeclas::Pulsar(int tecla)
{
    QPushButton* boton = botones_[static_cast<std::size_t>(tecla)];
    // click() emits clicked, which reaches the lambda above and triggers the action; a disabled
    // button ignores the key.
    if (boton->isEnabled()) boton->click();
}

} // namespace talvora::editor
