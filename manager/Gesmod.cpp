// The manager library's two entries. The caller (TLV, Gestor) has written the hand-over file; each entry
// shows the manager over the caller's active window and returns when it has closed. Nothing is thrown
// across them: a failure is shown as a message.
#include "SesionGestor.h"
#include "TFormGestor.h"
#include "TextosGestor.h"

#include "common/ActivityLog.h"
#include "common/Paths.h"
#include "common/Texts.h"
#include "widgets/AplicarConfiguracion.h"
#include "widgets/TFormMsg.h"

#include <QApplication>

#include <memory>

namespace talvora::gestor {
namespace {

void CargarTextos()
{
    const std::filesystem::path idioma = programFolder() / "Language.sib";
    try {
        CargarIdioma(idioma, IdiomaConfigurado(userSettingsFile("TLV.ini"), idioma));
    } catch (const std::exception&) {
        // Without the language file the captions stay as designed.
    }
}

void Ejecutar(bool guardarConfiguracion)
{
    // A program without a window of its own (Gestor) gets an application for the call.
    std::unique_ptr<QApplication> propia;
    if (!QApplication::instance()) {
        static int argc = 1;
        static char nombre[] = "Gesmod";
        static char* argv[] = {nombre, nullptr};
        propia = std::make_unique<QApplication>(argc, argv);
    }
    try {
        CargarTextos();
        SesionGestor sesion(LeerEntregaGestor(FicheroGestorPRJ()));
        FijarRegistroActivo(sesion.entrega().registro);
        if (const int motivo = sesion.MotivoSinProyecto()) {
            MostrarMensaje(Mensaje(motivo, {shortenPathForMessage(sesion.proyecto().string())}), IconoAviso,
                           BotonesAceptar);
            return;
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        MostrarGestorModal(sesion, QApplication::activeWindow(), [&](TFormGestor& gestor) {
            if (guardarConfiguracion && sesion.configurando())
                GuardarConfiguracion(&gestor, sesion.formulario(),
                                     {QStringLiteral("Enabled"), QStringLiteral("Visible")});
        });
    } catch (const std::exception& error) {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        MostrarMensaje(Mensaje(texto::FalloGestor, {error.what()}), IconoError, BotonesAceptar);
    }
}

void EjecutarProtegido(bool guardarConfiguracion) noexcept
{
    try {
        Ejecutar(guardarConfiguracion);
    } catch (...) {
        // The message window itself failed; the caller goes on.
    }
}

} // namespace
} // namespace talvora::gestor

extern "C" __attribute__((visibility("default"))) void ShowGestor() { talvora::gestor::EjecutarProtegido(false); }

extern "C" __attribute__((visibility("default"))) void ShowGestorParaGuardarCfg()
{
    talvora::gestor::EjecutarProtegido(true);
}
