// Writes pictures of the programming assistant on a lathe and a mill cycle into the folder given:
//   assistant_screenshots FOLDER
#include "FotoVentana.h"
#include "editor/DefinicionAsistente.h"
#include "editor/TFormAsistenteEdit.h"

#include "common/Paths.h"
#include "common/Texts.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace talvora;
using namespace talvora::editor;

namespace {

// The assistant as the function tree opens it on `funcion` of `control`, on mode `modo`.
bool Foto(const std::string& control, const std::string& funcion, size_t modo, const QString& carpeta,
          const QString& nombre)
{
    // The definition and the control's files are looked up under the program folder set in main.
    const fs::path carpetaControl = programFolder() / "CONTROLS" / control;
    std::vector<TModoAsistente> modos =
        CargarDefinicion(carpetaControl / (control + ".sib"), control, funcion, IdiomaActivo());
    PonerValoresPorDefecto(modos);
    TFormAsistenteEdit asistente(std::move(modos), modo, true, {programFolder() / "Graphics", carpetaControl, {}});
    asistente.show();
    // A window that is never exposed cannot be captured, so no picture is counted as written.
    if (!QTest::qWaitForWindowExposed(&asistente)) return false;
    return prueba::GuardarFoto(&asistente, carpeta, nombre);
}

} // namespace

int main(int argc, char** argv)
{
    // Exactly one argument, the output folder, is accepted; anything else prints usage and exits
    // with 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    // A per-process folder receives the configuration written while running and is removed before
    // exit.
    const fs::path trabajo = fs::temp_directory_path() / ("talvora-assistant-pictures-" + std::to_string(::getpid()));
    ::setenv("TALVORA_PROGRAM_FOLDER", TALVORA_PROGRAM_DIR, 1);
    ::setenv("XDG_CONFIG_HOME", (trabajo / "config").c_str(), 1);
    QApplication aplicacion(argc, argv);
    QDir().mkpath(argv[1]);
    CargarIdioma(programFolder() / "Language.sib", 2);

    bool escritas = Foto("FANUC16IT", "G71", 1, argv[1], "asistente-fanuc-g71");
    // Foto runs before the &&, so the second picture is still attempted after the first fails; the
    // exit code is 0 only when both were written.
    escritas = Foto("8050M", "G87", 0, argv[1], "asistente-fagor-g87") && escritas;
    fs::remove_all(trabajo);
    return escritas ? 0 : 1;
}
