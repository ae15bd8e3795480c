#include "AplicarConfiguracion.h"

#include "common/Errors.h"
#include "common/LineaConfiguracion.h"
#include "common/Paths.h"
#include "common/TextHelpers.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMetaProperty>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace fs = std::filesystem;

namespace talvora {

namespace {

constexpr const char* kTag = "Tag";

bool EsFichero(const fs::path& fichero)
{
    std::error_code error;
    return !fichero.empty() && fs::is_regular_file(fichero, error);
}

// Objects the program created and named; Qt's own inner widgets ("qt_...") and unnamed helpers are not
// components of the form.
bool EsComponente(const QObject* objeto)
{
    const QString nombre = objeto->objectName();
    return !nombre.isEmpty() && !nombre.startsWith(QLatin1String("qt_"));
}

// A window or form of its own inside the form (an embedded TForm..., a dialog): its components are its own
// form's. Menus pop up as windows but belong to the form.
bool EsOtroFormulario(const QObject* objeto)
{
    const auto* widget = qobject_cast<const QWidget*>(objeto);
    if (!widget || qobject_cast<const QMenu*>(widget)) return false;
    return widget->isWindow() || NombreFormulario(widget).startsWith(QLatin1String("Form"));
}

void AnadirComponentes(QObject* padre, QList<QObject*>& componentes)
{
    for (QObject* hijo : padre->children()) {
        if (EsOtroFormulario(hijo)) continue;
        if (EsComponente(hijo)) componentes.append(hijo);
        AnadirComponentes(hijo, componentes);
    }
}

// The form's named components at any depth, in order, without those of other forms inside it.
QList<QObject*> Componentes(QWidget* form)
{
    QList<QObject*> componentes;
    AnadirComponentes(form, componentes);
    return componentes;
}

QObject* BuscarComponente(QWidget* form, const QString& nombre)
{
    for (QObject* objeto : Componentes(form))
        if (objeto->objectName().compare(nombre, Qt::CaseInsensitive) == 0) return objeto;
    return nullptr;
}

// The component's writable true/false property of that name, compared without regard to case.
std::optional<QMetaProperty> PropiedadLogica(const QObject* componente, const QString& nombre)
{
    const QMetaObject* meta = componente->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty propiedad = meta->property(i);
        if (propiedad.isWritable() && propiedad.metaType().id() == QMetaType::Bool &&
            QString::fromLatin1(propiedad.name()).compare(nombre, Qt::CaseInsensitive) == 0)
            return propiedad;
    }
    return std::nullopt;
}

bool EsMenu(const QObject* objeto)
{
    if (qobject_cast<const QMenu*>(objeto) || qobject_cast<const QMenuBar*>(objeto)) return true;
    return qobject_cast<const QAction*>(objeto) && qobject_cast<const QMenu*>(objeto->parent());
}

bool MuestraUnaAccion(const QObject* objeto)
{
    const auto* boton = qobject_cast<const QToolButton*>(objeto);
    return boton && boton->defaultAction();
}

// The components a reset enables and a save writes: named, with an enabled state of their own.
QList<QObject*> ComponentesConfigurables(QWidget* form)
{
    QList<QObject*> componentes;
    for (QObject* objeto : Componentes(form))
        if (!EsMenu(objeto) && !MuestraUnaAccion(objeto) && PropiedadLogica(objeto, QStringLiteral("enabled")))
            componentes.append(objeto);
    return componentes;
}

// A widget's own enabled and visible state; what it takes from its parents is not its configuration.
bool EstadoPropio(const QObject* objeto, const QMetaProperty& propiedad)
{
    if (const auto* widget = qobject_cast<const QWidget*>(objeto)) {
        if (qstrcmp(propiedad.name(), "enabled") == 0) return !widget->testAttribute(Qt::WA_ForceDisabled);
        if (qstrcmp(propiedad.name(), "visible") == 0) return !widget->isHidden();
    }
    return propiedad.read(objeto).toBool();
}

} // namespace

QString NombreFormulario(const QWidget* form)
{
    QString clase = QString::fromLatin1(form->metaObject()->className());
    const int separador = clase.lastIndexOf(QLatin1String("::"));
    if (separador >= 0) clase = clase.mid(separador + 2);
    return clase.startsWith('T') ? clase.mid(1) : clase;
}

fs::path ConfiguracionPrograma()
{
    const QString programa = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return resolveCaseInsensitive(programFolder() / (programa.toStdString() + ".cfg"));
}

void ReiniciarFormulario(QWidget* form)
{
    for (QObject* objeto : ComponentesConfigurables(form)) {
        objeto->setProperty("enabled", true);
        objeto->setProperty(kTag, 1);
    }
}

void GuardarConfiguracion(QWidget* form, const fs::path& fichero, const QStringList& propiedades)
{
    const std::string formulario = NombreFormulario(form).toStdString();
    // Every line sets the component's Tag, and the Tag is its permission: the Enabled line goes last.
    QStringList orden = propiedades;
    std::stable_partition(orden.begin(), orden.end(),
                          [](const QString& nombre) { return nombre.compare("Enabled", Qt::CaseInsensitive) != 0; });
    std::string contenido;
    for (QObject* objeto : ComponentesConfigurables(form)) {
        for (const QString& nombre : orden) {
            const auto propiedad = PropiedadLogica(objeto, nombre);
            if (!propiedad) continue;
            const LineaConfiguracion linea{objeto->objectName().toStdString(), nombre.toStdString(),
                                           EstadoPropio(objeto, *propiedad) ? 1 : 0};
            contenido += EscribirLineaConfiguracion(linea, formulario) + "\r\n";
        }
    }
    writeFileAtomically(fichero, contenido);
}

void AplicarConfiguracion(QWidget* form, const fs::path& fichero)
{
    fs::path usado = resolveCaseInsensitive(fichero);
    if (!EsFichero(usado)) usado = ConfiguracionPrograma();
    std::vector<LineaConfiguracion> lineas;
    if (EsFichero(usado)) {
        try {
            lineas = LeerFicheroConfiguracion(usado, NombreFormulario(form).toStdString());
        } catch (const FileError&) {
            // An unreadable file configures nothing: the form is reset as for a missing one.
        }
    }
    if (lineas.empty()) {
        ReiniciarFormulario(form);
        return;
    }
    for (const LineaConfiguracion& linea : lineas) {
        QObject* componente = BuscarComponente(form, QString::fromStdString(linea.componente));
        if (!componente) continue;
        const auto propiedad = PropiedadLogica(componente, QString::fromStdString(linea.propiedad));
        if (!propiedad) continue;
        propiedad->write(componente, linea.valor > 0);
        componente->setProperty(kTag, linea.valor);
    }
}

bool PermitidoPorTag(const QObject* componente)
{
    const QVariant tag = componente->property(kTag);
    return !tag.isValid() || tag.toInt() != 0;
}

} // namespace talvora
