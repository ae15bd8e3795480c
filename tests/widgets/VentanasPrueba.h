#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace talvora::prueba {

// Makes sure the application object exists and the program's language file is loaded in English.
void PrepararAplicacion();
// Loads the program's language file in English again, after a test that loaded another.
void CargarIdiomaIngles();

// Runs `accion` on the modal window of object name `nombre` as soon as it is the active modal window.
// When it does not appear within five seconds the test fails and every modal window is closed, so that
// a wrong window never leaves the test waiting.
void CuandoSeAbra(const QString& nombre, std::function<void(QWidget*)> accion);

// The text of the label of that object name inside `ventana`; empty when there is none.
QString TextoDe(const QWidget* ventana, const QString& nombre);

} // namespace talvora::prueba
