#include "PluginHost.h"

#include "ControlDescription.h"
#include "PluginCalls.h"
#include "PluginLibrary.h"

#include "common/Errors.h"
#include "common/IniFile.h"
#include "common/NumberFormat.h"
#include "common/Paths.h"
#include "common/TextHelpers.h"
#include "common/Texts.h"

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
        const fs::path stp = withExtension(proyecto, ".stp"), rvp = withExtension(proyecto, ".rvp"),
                       rvt = withExtension(proyecto, ".rvt"), rvr = withExtension(proyecto, ".rvr"),
                       tol = withExtension(proyecto, ".tol"), work = withExtension(proyecto, ".$$$");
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
            return static_cast<int>(calculo(programa.c_str(), work.c_str(), modo, origins.valores.data(), &origins.cuenta));
        });
        if (calculated > 0) return false;

        // Both passes with one loading of the processor: the real path, then the theoretical one.
        const int processed = LlamarAislado(ventana, folder, d.procesador, [&] {
            Biblioteca proc = CargarLibreria(d.procesador);
            auto procesador = BuscarFuncion<FnProcesador>(proc, "Procesador");
            for (const auto& [stream, compensated] : {std::pair{rvr, 1}, std::pair{rvt, 0}}) {
                std::int32_t count = origins.cuenta;
                const int result = procesador(work.c_str(), tol.c_str(), stream.c_str(), stp.c_str(), compensated, &count);
                if (result > 0) return result;
            }
            return 0;
        });
        if (processed > 0) return false;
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
