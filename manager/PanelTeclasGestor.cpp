/*
 * Builds a panel of soft keys, each a button with its key name in a label below, placed by the
 * geometry GeometriaPanelTeclas gives for the screen's dots per inch. Each key is tied to a
 * QAction found by object name among ventana's children; the action gets the key's shortcut and
 * the button triggers it. Refrescar copies the action's texts and enabled state to the button, and
 * runs again whenever an action changes.
 */
#include "PanelTeclasGestor.h"

#include "widgets/AplicarConfiguracion.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

namespace talvora::gestor {

PanelTeclasGestor::PanelTeclasGestor(QWidget* ventana, int puntosPorPulgada, QWidget* parent) : QWidget(parent)
{
    setObjectName("PanelTeclas");
    const GeometriaTeclas g = GeometriaPanelTeclas(puntosPorPulgada);
    const int arriba = 2;
    // The label takes the height left below the button and the top margin.
    const int altoEtiqueta = g.alto - g.altoBoton - arriba;
    setFixedHeight(g.alto);
    // Last button's left edge and width, plus the first button's left margin again on the right.
    setMinimumWidth(g.izquierda.back() + g.anchoBoton + g.izquierda.front());
    for (int i = 0; i < kTeclasGestor; ++i) {
        const TeclaGestor& tecla = TeclasGestor()[static_cast<std::size_t>(i)];
        auto* boton = new QPushButton(this);
        boton->setObjectName(QStringLiteral("Btn") + tecla.nombre);
        boton->setGeometry(g.izquierda[static_cast<std::size_t>(i)], arriba, g.anchoBoton, g.altoBoton);
        // Clicking a key leaves the keyboard focus where it was.
        boton->setFocusPolicy(Qt::NoFocus);
        auto* etiqueta = new QLabel(tecla.nombre, this);
        etiqueta->setObjectName(QStringLiteral("Label") + tecla.nombre);
        etiqueta->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        etiqueta->setGeometry(g.izquierda[static_cast<std::size_t>(i)], arriba + g.altoBoton, g.anchoBoton,
                              altoEtiqueta);
        botones_[static_cast<std::size_t>(i)] = boton;
        // A key without an action name, or whose name matches no action, keeps a null action and
        // stays off.
        QAction* accion = tecla.accion ? ventana->findChild<QAction*>(tecla.accion) : nullptr;
        acciones_[static_cast<std::size_t>(i)] = accion;
        if (!accion) continue;
        // Key 0 gets Escape and key i gets F(i), for example key 3 gets F3.
        accion->setShortcut(i == 0 ? QKeySequence(Qt::Key_Escape) : QKeySequence(Qt::Key_F1 + i - 1));
        boton->setProperty("Tag", 1);
        connect(accion, &QAction::changed, this, &PanelTeclasGestor::Refrescar);
        connect(boton, &QPushButton::clicked, accion, &QAction::trigger);
    }
    Refrescar();
}

void PanelTeclasGestor::Refrescar()
{
    for (std::size_t i = 0; i < botones_.size(); ++i) {
        QPushButton* boton = botones_[i];
        const QAction* accion = acciones_[i];
        // On only when the action exists, is enabled and the button's permission allows it.
        boton->setEnabled(accion && accion->isEnabled() && PermitidoPorTag(boton));
        if (!accion) continue;
        boton->setText(accion->text());
        boton->setToolTip(accion->toolTip());
        boton->setStatusTip(accion->statusTip());
    }
}

} // namespace talvora::gestor
