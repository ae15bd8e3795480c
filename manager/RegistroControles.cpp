/*
 * Hooks every named push button, check box, radio button, combo box and item view under raiz to a
 * logging callback. It uses only the clicked and activated signals, which come from the user's own
 * actions, so values set by code are not recorded. Each lambda keeps its own copy of registrar.
 * Each connection has the control itself as its context, so it ends when the control is destroyed.
 * Controls found at the time of the call are the only ones connected.
 */
#include "RegistroControles.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

namespace talvora::gestor {

void RegistrarControles(QWidget* raiz,
                        const std::function<void(const QString& control, const QString& valor)>& registrar)
{
    // Controls without an object name have nothing to be logged under, so they are skipped.
    for (QPushButton* boton : raiz->findChildren<QPushButton*>())
        if (!boton->objectName().isEmpty())
            QObject::connect(boton, &QPushButton::clicked, boton,
                             [boton, registrar] { registrar(boton->objectName(), {}); });
    for (QCheckBox* casilla : raiz->findChildren<QCheckBox*>())
        if (!casilla->objectName().isEmpty())
            QObject::connect(casilla, &QCheckBox::clicked, casilla, [casilla, registrar](bool marcada) {
                // The new checked state is sent as "1" or "0".
                registrar(casilla->objectName(), marcada ? "1" : "0");
            });
    for (QRadioButton* opcion : raiz->findChildren<QRadioButton*>())
        if (!opcion->objectName().isEmpty())
            QObject::connect(opcion, &QRadioButton::clicked, opcion, [opcion, registrar](bool marcada) {
                registrar(opcion->objectName(), marcada ? "1" : "0");
            });
    // activated fires only when the user picks an entry; currentText is read after the pick.
    for (QComboBox* lista : raiz->findChildren<QComboBox*>())
        if (!lista->objectName().isEmpty())
            QObject::connect(lista, &QComboBox::activated, lista,
                             [lista, registrar] { registrar(lista->objectName(), lista->currentText()); });
    // Views whose parent widget is a combo box are skipped, because the combo box's own entry
    // already records the choice.
    for (QAbstractItemView* vista : raiz->findChildren<QAbstractItemView*>())
        if (!vista->objectName().isEmpty() && !qobject_cast<QComboBox*>(vista->parentWidget()))
            QObject::connect(vista, &QAbstractItemView::clicked, vista, [vista, registrar](const QModelIndex& indice) {
                // The value logged is the clicked cell's display data, as text.
                registrar(vista->objectName(), indice.data().toString());
            });
}

} // namespace talvora::gestor
