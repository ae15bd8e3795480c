/*
 * Resolves the context's help page under the program folder in the active language, then hands its
 * file URL to the desktop. Each failure shows a numbered error with the page path.
 */
#include "MostrarAyuda.h"

#include "PaginasAyuda.h"
#include "TextosAyuda.h"
#include "common/Paths.h"
#include "common/Texts.h"
#include "widgets/TFormMsg.h"

#include <QDesktopServices>
#include <QUrl>

namespace talvora {

bool MostrarAyuda(int contexto)
{
    const std::filesystem::path pagina = RutaAyuda(programFolder(), IdiomaActivo(), contexto);
    std::error_code error;
    // The error_code form keeps an unreadable path from throwing; such a page counts as missing.
    if (!std::filesystem::is_regular_file(pagina, error)) {
        MostrarMensaje(Mensaje(txt::AyudaNoEncontrada, {pagina.string()}), IconoError, BotonesAceptar);
        return false;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(pagina.string())))) {
        MostrarMensaje(Mensaje(txt::AyudaSinNavegador, {pagina.string()}), IconoError, BotonesAceptar);
        return false;
    }
    return true;
}

} // namespace talvora
