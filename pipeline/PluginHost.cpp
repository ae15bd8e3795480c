#include "PluginHost.h"

#include "DescripcionControl.h"
#include "ErrorList.h"
#include "PeticionesRunner.h"

#include "common/Errors.h"
#include "common/NumerosMensaje.h"
#include "common/Paths.h"
#include "common/Texts.h"

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace talvora {
namespace {

void writeText(const fs::path& file, const std::string& text)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) throw FileError(file, "Cannot write");
}

// A folder of its own under the system's temporary folder, removed with everything in it.
class CarpetaPropia {
public:
    CarpetaPropia()
    {
        std::string pattern = (fs::temp_directory_path() / "talvora-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw FileError(pattern, "Cannot create a folder");
        path_ = pattern;
    }
    ~CarpetaPropia()
    {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    CarpetaPropia(const CarpetaPropia&) = delete;
    CarpetaPropia& operator=(const CarpetaPropia&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::string withErrorOutput(const std::string& text, const ResultadoAislado& r)
{
    return r.salidaError.empty() ? text : text + "\n" + r.salidaError;
}

// A plug-in that failed says what it could (a file it could not write, and why) on its error output:
// that is shown beside its error lines, or as the failure itself when it wrote none.
void reportFailure(EsperaLimitada& espera, const fs::path& folder, const fs::path& library, const LlamadaAislada& call)
{
    for (const char* name : {"errores.$$$", "ferrores.$$$"}) {
        if (LeerFicheroErrores(resolveCaseInsensitive(folder / name)).empty()) continue;
        if (!call.Resultado().salidaError.empty()) espera.Aviso(call.Resultado().salidaError);
        return;
    }
    espera.Aviso(
        withErrorOutput(Mensaje(msg::LibreriaFalloSinErrores) + " <" + library.string() + ">", call.Resultado()));
}

} // namespace

int LlamarAislado(EsperaLimitada& espera, const PeticionAislada& peticion, const fs::path& libreria)
{
    LlamadaAislada llamada(peticion);
    return EsperarAislado(espera, llamada, libreria);
}

int EsperarAislado(EsperaLimitada& espera, LlamadaAislada& llamada, const fs::path& libreria)
{
    espera.Esperar(llamada);
    const ResultadoAislado& r = llamada.Resultado();
    switch (r.fin) {
    case ResultadoAislado::Fin::Terminada: return r.resultado;
    case ResultadoAislado::Fin::Error: throw NumberedError(r.numeroMensaje, r.detalle);
    case ResultadoAislado::Fin::Cancelada: throw NumberedError(msg::CalculoCancelado, "<" + libreria.string() + ">");
    case ResultadoAislado::Fin::Caida: break;
    }
    throw NumberedError(msg::LibreriaCaida, withErrorOutput("<" + libreria.string() + "> " + r.detalle, r));
}

bool CalcularTrayectorias(const fs::path& proyecto, int modo, const fs::path& programa, const std::string& control,
                          EsperaLimitada& espera, const DescribirInserto& describir)
{
    const DescripcionControl d = LeerDescripcionControl(programFolder(), control, ReferenciaPlugins::Calculadora);
    if (d.calculadora.empty() || d.procesador.empty()) throw NumberedError(msg::ControlSinLibrerias);
    const fs::path folder = proyecto.parent_path();
    // Loading and finding the exports first, so that an unusable control fails before any work.
    LlamarAislado(espera, PeticionSondeo(folder, d.calculadora, d.procesador), d.calculadora);

    try {
        TablaOrigenes origins = LeerTablaOrigenes(withExtension(proyecto, ".prj"));
        // Absolute: the theoretical pass works in another folder.
        const fs::path project = fs::absolute(proyecto);
        const fs::path stp = withExtension(project, ".stp"), rvp = withExtension(project, ".rvp"),
                       rvt = withExtension(project, ".rvt"), rvr = withExtension(project, ".rvr"),
                       tol = withExtension(project, ".tol"), work = withExtension(project, ".$$$");
        if (!EscribirFicheroHerramientas(stp, tol, describir)) {
            writeText(folder / "errores.$$$", "0,102\n");
            espera.Aviso(Mensaje(msg::FicheroHerramientasFallo));
            return false;
        }
        writeText(folder / "ferrores.$$$", "");

        LlamadaAislada calculation(PeticionCalculo(folder, d.calculadora, programa, work, modo, origins));
        if (EsperarAislado(espera, calculation, d.calculadora) > 0) {
            reportFailure(espera, folder, d.calculadora, calculation);
            return false;
        }

        // The two passes read the same work file and write streams of their own, so they run side by
        // side. The processor writes its errors beside its tool file (turning) or in its working
        // folder (milling): the theoretical pass works on a copy of the tool file in a folder of its
        // own, and its errors reach the project's folder only when the real pass went well, as if
        // the passes had run in turn.
        CarpetaPropia apart;
        const fs::path apartTools = apart.path() / tol.filename();
        fs::copy_file(tol, apartTools);
        const fs::path toolProject = resolveCaseInsensitive(withExtension(tol, ".PRJ"));
        if (fs::exists(toolProject)) fs::copy_file(toolProject, apart.path() / toolProject.filename());
        LlamadaAislada realPass(PeticionProceso(folder, d.procesador, work, tol, rvr, stp, 1, origins.cuenta));
        LlamadaAislada theoreticalPass(
            PeticionProceso(apart.path(), d.procesador, work, apartTools, rvt, stp, 0, origins.cuenta));
        if (EsperarAislado(espera, realPass, d.procesador) > 0) {
            reportFailure(espera, folder, d.procesador, realPass);
            return false;
        }
        if (EsperarAislado(espera, theoreticalPass, d.procesador) > 0) {
            for (const char* name : {"errores.$$$", "ERRORES.$$$"}) {
                const fs::path written = apart.path() / name;
                if (fs::exists(written)) fs::copy_file(written, folder / name, fs::copy_options::overwrite_existing);
            }
            reportFailure(espera, folder, d.procesador, theoreticalPass);
            return false;
        }
        fs::copy_file(rvr, rvp, fs::copy_options::overwrite_existing);
        fs::last_write_time(rvp, fs::last_write_time(rvr));
        return true;
    } catch (const NumberedError& error) {
        espera.Aviso(TextoMensaje(error));
    } catch (const std::exception& error) {
        espera.Aviso(error.what());
    }
    return false;
}

} // namespace talvora
