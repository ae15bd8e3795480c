// The manager suites that load the real Gesmod.so from the private program folder as its callers do,
// write the hand-over file and drive the window while the call runs.
#pragma once

#include "gestor_fixture.h"

#include "common/EntregaGestor.h"

#include <functional>

class QAction;
class QMainWindow;
class QWidget;

class GesmodFixture : public GestorFixture {
protected:
    explicit GesmodFixture(std::string nombre, std::vector<std::string> delPrograma = {"Gesmod.so", "Language.sib"});
    void SetUp() override;

    // A copy of the bundled example, and the hand-over set to open it.
    std::filesystem::path entregar(const std::string& nombre);
    // Writes the hand-over file, calls `exportacion` and lets `enVentana` work on the manager window.
    void llamar(const char* exportacion, std::function<void(QMainWindow*)> enVentana);
    void abrir(std::function<void(QMainWindow*)> enVentana) { llamar("ShowGestor", std::move(enVentana)); }

    static QAction* accion(QWidget* w, const char* nombre);

    talvora::EntregaGestor entrega_;
};
