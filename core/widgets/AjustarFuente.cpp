/*
 * Gives a form and all its child widgets and actions a Simplified Chinese font family when Chinese
 * is the active language, keeping each font's other attributes.
 */
#include "AjustarFuente.h"

#include "common/Texts.h"

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QWidget>

namespace talvora {

namespace {

constexpr int kIdiomaChino = 3;

QFont ConFamilia(QFont fuente, const QString& familia)
{
    fuente.setFamilies({familia});
    return fuente;
}

} // namespace

QString FamiliaChina()
{
    const QString propia = QApplication::font().family();
    // The application's own family is kept when it already covers Simplified Chinese; otherwise
    // the first installed family that does, or an empty name.
    if (QFontDatabase::writingSystems(propia).contains(QFontDatabase::SimplifiedChinese)) return propia;
    const QStringList familias = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    return familias.isEmpty() ? QString() : familias.front();
}

void AjustarFuente(QWidget* form)
{
    if (IdiomaActivo() != kIdiomaChino) return;
    const QString familia = FamiliaChina();
    // With no suitable family, the form stays as it is.
    if (familia.isEmpty()) return;
    form->setFont(ConFamilia(form->font(), familia));
    for (QWidget* widget : form->findChildren<QWidget*>()) widget->setFont(ConFamilia(widget->font(), familia));
    for (QAction* accion : form->findChildren<QAction*>()) accion->setFont(ConFamilia(accion->font(), familia));
}

} // namespace talvora
