// The main window's preferences command and the change of language it may bring.
#include "TFormMain.h"
#include "TFormPreferencias.h"
#include "TFormSimulador.h"
#include "common/Paths.h"
#include "common/Preferencias.h"
#include "common/Texts.h"
#include "project/EngineConfig.h"
#include "widgets/TFormMsg.h"
#include "widgets/TextosNumerados.h"

#include <QAction>

namespace talvora {

namespace fs = std::filesystem;

void TFormMain::ConectarPreferencias()
{
    connect(acciones_["actPreferencias"], &QAction::triggered, this, &TFormMain::MostrarPreferencias);
}

void TFormMain::MostrarPreferencias()
{
    Registrar(acciones_["actPreferencias"]);
    TFormPreferencias dialogo(this);
    if (dialogo.exec() != QDialog::Accepted) return;
    // The machines' connection list is looked for again at the next transfer.
    std::error_code ignorado;
    fs::remove(FicheroOnline(), ignorado);
    if (dialogo.idioma() != IdiomaActivo()) CambiarIdioma(dialogo.idioma());
}

void TFormMain::CambiarIdioma(int idioma)
{
    try {
        CargarIdioma(programFolder() / "Language.sib", idioma);
        const std::string nombre = NombreIdiomaActivo();
        FijarIdiomaMotor(nombre);
        simulador_->CambiarIdiomaMotor(nombre);
    } catch (const std::exception& error) {
        MostrarMensaje(QString::fromStdString(error.what()), IconoError, BotonesAceptar);
    }
    CargarTitulos();
    RecargarTextos(simulador_);
    FijarTitulo();
    ActualizarAcciones();
}

} // namespace talvora
