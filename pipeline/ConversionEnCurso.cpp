#include "ConversionEnCurso.h"

#include "Biblioteca.h"
#include "PluginCalls.h"
#include "PluginHost.h"

#include "common/Errors.h"
#include "common/Paths.h"

namespace fs = std::filesystem;

namespace talvora {

namespace {

LlamadaAislada::Trabajo conversion(const fs::path& library, fs::path stream, fs::path points, int failure)
{
    return [library, stream = std::move(stream), points = std::move(points), failure] {
        Biblioteca converter = CargarLibreria(library);
        auto convertir = BuscarFuncion<FnRvpToTry>(converter, "RvpToTry");
        return convertir(stream.c_str(), points.c_str()) > 0 ? failure : 0;
    };
}

} // namespace

// The two streams are independent: each is converted in its own child, side by side.
ConversionEnCurso::ConversionEnCurso(const fs::path& proyecto)
    : library_(programFolder() / "RvptoTry.so"),
      theoretical_(proyecto.parent_path(),
                   conversion(library_, withExtension(proyecto, ".rvt"), withExtension(proyecto, ".trt"), 1000)),
      real_(proyecto.parent_path(),
            conversion(library_, withExtension(proyecto, ".rvr"), withExtension(proyecto, ".trr"), 1001))
{
}

void ConversionEnCurso::Terminar(VentanaCalculo& ventana)
{
    const int theoreticalFailed = EsperarAislado(ventana, theoretical_, library_);
    const int realFailed = EsperarAislado(ventana, real_, library_);
    if (theoreticalFailed) throw NumberedError(theoreticalFailed);
    if (realFailed) throw NumberedError(realFailed);
}

void ConvertirTrayectorias(VentanaCalculo& ventana, const fs::path& proyecto)
{
    ConversionEnCurso(proyecto).Terminar(ventana);
}

} // namespace talvora
