#pragma once

#include <QString>

#include <string>

class QWidget;

namespace talvora::gestor {

// The open and save dialogs of the manager's library and model files: title text 20 or 22, the filters of
// a language list, starting in the libraries folder; replacing a file is asked by the caller.
struct Eleccion {
    QString fichero; // empty when cancelled
    int filtro = -1; // the chosen filter's position
};
Eleccion ElegirFichero(QWidget* padre, const char* nombre, bool guardar, const std::string& filtros);

// The filters of language list `primero` (its texts' pieces joined by "|"), or `porDefecto` without them.
std::string TextoFiltros(int primero, const std::string& porDefecto);

} // namespace talvora::gestor
