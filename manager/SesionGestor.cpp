/*
 * Holds what the caller handed to the manager and derives everything else from it without a
 * window: file paths, the machine kind and model, the caption, checks and the save sequence. Every
 * path comes from the program path with its extension replaced, so an empty program path empties
 * all of them. Guardar rewrites the project, optionally updates the machine-model file, and leaves
 * the change marker as its last step.
 */
#include "SesionGestor.h"

#include "TextosGestor.h"

#include "common/IniFile.h"
#include "common/NumerosMensaje.h"
#include "common/Paths.h"
#include "common/TextHelpers.h"
#include "common/Texts.h"
#include "project/TPRJ.h"

namespace talvora::gestor {

namespace fs = std::filesystem;

SesionGestor::SesionGestor(EntregaGestor entrega) : entrega_(std::move(entrega)) {}

namespace {
fs::path derivada(const std::string& programa, const char* extension)
{
    // An empty program gives an empty path, which callers test for instead of getting a path built
    // from nothing.
    return programa.empty() ? fs::path() : withExtension(programa, extension);
}
} // namespace

fs::path SesionGestor::proyecto() const { return derivada(entrega_.programa, ".prj"); }
fs::path SesionGestor::registro() const { return derivada(entrega_.programa, ""); }
fs::path SesionGestor::marca() const { return derivada(entrega_.programa, ".SYN"); }
fs::path SesionGestor::configuracion() const { return derivada(entrega_.programa, ".cfg"); }
fs::path SesionGestor::formulario() const { return derivada(entrega_.programa, ".cf4"); }

int SesionGestor::MotivoSinProyecto() const
{
    if (entrega_.programa.empty()) return texto::SinProyecto;
    std::error_code error;
    // The error_code overload makes a path that cannot be checked count as missing instead of
    // throwing.
    return fs::is_regular_file(proyecto(), error) ? 0 : msg::ProyectoNoExiste;
}

TipoMaquina SesionGestor::TipoDe(const TPRJ& prj) const
{
    if (entrega_.modoEntrada == 0) return prj.Maquina.Tipomaquina;
    // Codes 1 and 2 map as in ClaseDeCodigo; any other code gives no kind.
    switch (entrega_.tipoMaquina) {
    case 1: return TipoMaquina::Fresa;
    case 2: return TipoMaquina::Torno;
    default: return TipoMaquina::Ninguna;
    }
}

fs::path SesionGestor::ModeloMaquina(const TPRJ& prj) const
{
    if (entrega_.modoEntrada == 0) return prj.Maquina.Maquina;
    if (entrega_.maquina.empty()) return {};
    std::string nombre = entrega_.maquina;
    while (!nombre.empty() && (nombre.front() == '/' || nombre.front() == '\\')) nombre.erase(0, 1);
    return resolveCaseInsensitive(programFolder() / "LIB" / nombre);
}

bool SesionGestor::G53() const
{
    const fs::path ini = resolveCaseInsensitive(programFolder() / "CONTROLS" / entrega_.control / "Control.ini");
    // An empty control name makes the result false without reading the file.
    return !entrega_.control.empty() && IniFile::load(ini).readBool("CONTROL", "G53", false);
}

std::string SesionGestor::Titulo() const
{
    std::string titulo;
    // Entry mode 2 gets no prefix of its own, only the manager's text and the title.
    if (entrega_.modoEntrada == 0) titulo += TextoNumerado(texto::TituloAplicacion) + " - ";
    if (entrega_.modoEntrada == 1) titulo += TextoNumerado(texto::TituloEntradaCNC) + " - ";
    titulo += TextoNumerado(texto::TituloGestor) + " - ";
    return titulo + (entrega_.titulo.empty() ? proyecto().string() : entrega_.titulo);
}

int SesionGestor::ValidarRutas() const
{
    if (proyecto().empty()) return texto::SinRutaProyecto;
    if (entrega_.programa.empty()) return texto::SinRutaPrograma;
    return 0;
}

void SesionGestor::Guardar(const std::function<void(TPRJ&)>& almacenar, bool maquinaCambiada, const fs::path& modelo,
                           const std::function<void(const fs::path&)>& ficheros) const
{
    const fs::path ruta = proyecto();
    std::error_code error;
    // The model is updated only in entry mode 1, after a machine change, and when the model is an
    // existing file.
    const bool actualizar =
        entrega_.modoEntrada == 1 && maquinaCambiada && !modelo.empty() && fs::is_regular_file(modelo, error);
    // The project's save rewrites the machine file it names, which may be this model: its own keys are
    // taken from the model as it was.
    const std::string original = actualizar ? readFile(modelo) : std::string();
    TPRJ prj;
    // The project is loaded fresh, so keys the pages do not store survive the save.
    prj.Cargar(ruta);
    almacenar(prj);
    prj.Guardar(ruta);
    if (ficheros) ficheros(ruta);
    // The set-up file is written after the pages' own files.
    prj.EscribirSetup(ruta);

    if (actualizar) {
        // The model file keeps keys of its own ("Directorio"...): only the machine values are written.
        writeFileAtomically(modelo, original);
        TPRJ copia;
        copia.Maquina.Leer(modelo);
        almacenar(copia);
        copia.Maquina.ActualizarFichero(modelo);
    }
    // The marker comes last, so an exception thrown above leaves no marker.
    writeFileAtomically(marca(), "");
}

} // namespace talvora::gestor
