#pragma once

#include <QString>
#include <QStringList>

#include <filesystem>

class QObject;
class QWidget;

namespace talvora {

// The form's name in the configuration files: its class name without namespace and leading "T"
// ("FormMain" for talvora::TFormMain).
QString NombreFormulario(const QWidget* form);

// Applies a configuration (permission) file to `form`: for each of its lines for this form, the widget or
// action of that object name (at any depth, name compared without regard to case; a form or dialog inside
// the form has its own components and configuration) gets the named property
// ("Enabled", "Visible"...) set to value > 0 and its dynamic property "Tag" set to the value. When
// `fichero` is missing the program's own file (program folder, program name + ".cfg") is used; when that
// is missing too, or the file holds no line for the form, the form is reset (ReiniciarFormulario).
void AplicarConfiguracion(QWidget* form, const std::filesystem::path& fichero);

// Enables every widget and action of the form and sets its "Tag" to 1; menus, their items and widgets
// that show an action are left alone (the action carries their state).
void ReiniciarFormulario(QWidget* form);

// Writes the form's configuration into `fichero`, replacing it: for every component ReiniciarFormulario
// would enable, one line per property of `propiedades` that it has, with 1 for on and 0 for off, the
// Enabled line last (each line sets the Tag). A widget's own state is written, not the one it takes from a
// disabled or hidden parent. Throws FileError.
void GuardarConfiguracion(QWidget* form, const std::filesystem::path& fichero,
                          const QStringList& propiedades = {QStringLiteral("Enabled")});

// The configured permission of a widget or action: false only when its "Tag" is 0. A command is
// enabled when its state allows it and PermitidoPorTag holds.
bool PermitidoPorTag(const QObject* componente);

// The program's own configuration file: program folder + program name + ".cfg" (TLV.cfg for TLV).
std::filesystem::path ConfiguracionPrograma();

} // namespace talvora
