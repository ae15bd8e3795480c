#include "PluginHost.h"

#include "Biblioteca.h"
#include "DescripcionControl.h"
#include "PluginCalls.h"

#include "common/Errors.h"
#include "common/IniFile.h"
#include "common/NumberFormat.h"
#include "common/Paths.h"
#include "common/TextHelpers.h"
#include "common/Texts.h"

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace talvora {
namespace {

FnCancelar cancelarDelCalculo = nullptr;

void cancelarCalculo()
{
    if (cancelarDelCalculo) cancelarDelCalculo();
}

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

} // namespace

TablaOrigenes LeerTablaOrigenes(const fs::path& proyecto)
{
    TablaOrigenes table;
    const IniFile ini = IniFile::load(proyecto);
    for (int i = 0; i < 7; ++i) {
        std::string value = ini.readString("ORIGEN", "G5" + std::to_string(3 + i), "");
        for (int axis = 0; axis < 3 && !value.empty(); ++axis) {
            const std::optional<double> number = parseNumber(PartirEn(value, ','));
            table.valores[static_cast<size_t>(i * 3 + axis)] = number ? static_cast<float>(*number) : 0.0f;
        }
    }
    return table;
}

std::string TextoMensaje(int numero, const std::string& detalle)
{
    const std::string text = Mensaje(numero);
    return detalle.empty() ? text : text + " " + detalle;
}

int LlamarAislado(VentanaCalculo& ventana, const fs::path& carpeta, const fs::path& libreria,
                  const LlamadaAislada::Trabajo& trabajo)
{
    LlamadaAislada llamada(carpeta, trabajo);
    return EsperarAislado(ventana, llamada, libreria);
}

int EsperarAislado(VentanaCalculo& ventana, LlamadaAislada& llamada, const fs::path& libreria)
{
    ventana.Esperar(llamada);
    const ResultadoAislado& r = llamada.Resultado();
    switch (r.fin) {
    case ResultadoAislado::Fin::Terminada: return r.resultado;
    case ResultadoAislado::Fin::Error: throw NumberedError(r.numeroMensaje, r.detalle);
    case ResultadoAislado::Fin::Cancelada: throw NumberedError(1021, "<" + libreria.string() + ">");
    case ResultadoAislado::Fin::Caida: break;
    }
    throw NumberedError(1020, "<" + libreria.string() + "> " + r.detalle);
}

bool CalcularTrayectorias(const fs::path& proyecto, int modo, const fs::path& programa, const std::string& control,
                          VentanaCalculo& ventana, const DescribirInserto& describir)
{
    const DescripcionControl d = LeerDescripcionControl(programFolder(), control, ReferenciaPlugins::Calculadora);
    if (d.calculadora.empty() || d.procesador.empty()) throw NumberedError(1006);
    const fs::path folder = proyecto.parent_path();
    // Loading and finding the exports first, so that an unusable control fails before any work.
    LlamarAislado(ventana, folder, d.calculadora, [&] {
        Biblioteca calc = CargarLibreria(d.calculadora);
        Biblioteca proc = CargarLibreria(d.procesador);
        BuscarFuncion(calc, "Calculo");
        BuscarFuncion(calc, "Cancelar");
        BuscarFuncion(proc, "Procesador");
        return 0;
    });

    try {
        TablaOrigenes origins = LeerTablaOrigenes(withExtension(proyecto, ".prj"));
        // Absolute: the theoretical pass works in another folder.
        const fs::path project = fs::absolute(proyecto);
        const fs::path stp = withExtension(project, ".stp"), rvp = withExtension(project, ".rvp"),
                       rvt = withExtension(project, ".rvt"), rvr = withExtension(project, ".rvr"),
                       tol = withExtension(project, ".tol"), work = withExtension(project, ".$$$");
        if (!EscribirFicheroHerramientas(stp, tol, describir)) {
            writeText(folder / "errores.$$$", "0,102\n");
            Avisar(Mensaje(1007));
            return false;
        }
        writeText(folder / "ferrores.$$$", "");

        const int calculated = LlamarAislado(ventana, folder, d.calculadora, [&] {
            Biblioteca calc = CargarLibreria(d.calculadora);
            cancelarDelCalculo = BuscarFuncion<FnCancelar>(calc, "Cancelar");
            LlamadaAislada::AlCancelarEnHijo(cancelarCalculo);
            auto calculo = BuscarFuncion<FnCalculo>(calc, "Calculo");
            return static_cast<int>(
                calculo(programa.c_str(), work.c_str(), modo, origins.valores.data(), &origins.cuenta));
        });
        if (calculated > 0) return false;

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
        auto pass = [&](const fs::path& tools, const fs::path& stream, int compensated) {
            return [&, tools, stream, compensated] {
                Biblioteca proc = CargarLibreria(d.procesador);
                auto procesador = BuscarFuncion<FnProcesador>(proc, "Procesador");
                std::int32_t count = origins.cuenta;
                return procesador(work.c_str(), tools.c_str(), stream.c_str(), stp.c_str(), compensated, &count);
            };
        };
        LlamadaAislada realPass(folder, pass(tol, rvr, 1));
        LlamadaAislada theoreticalPass(apart.path(), pass(apartTools, rvt, 0));
        if (EsperarAislado(ventana, realPass, d.procesador) > 0) return false;
        if (EsperarAislado(ventana, theoreticalPass, d.procesador) > 0) {
            for (const char* name : {"errores.$$$", "ERRORES.$$$"}) {
                const fs::path written = apart.path() / name;
                if (fs::exists(written)) fs::copy_file(written, folder / name, fs::copy_options::overwrite_existing);
            }
            return false;
        }
        fs::copy_file(rvr, rvp, fs::copy_options::overwrite_existing);
        fs::last_write_time(rvp, fs::last_write_time(rvr));
        return true;
    } catch (const NumberedError& error) {
        Avisar(TextoMensaje(error.number(), error.detail()));
    } catch (const std::exception& error) {
        Avisar(error.what());
    }
    return false;
}

} // namespace talvora
