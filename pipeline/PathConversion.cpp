/*
 * Converts a project's theoretical and real command streams into point files by running
 * RvptoTry.so's RvpToTry inside two isolated calls started side by side, then waiting for each in
 * turn.
 */
#include "PathConversion.h"

#include "PluginCalls.h"
#include "PluginHost.h"
#include "PluginLibrary.h"

#include "common/Errors.h"
#include "common/Paths.h"

namespace fs = std::filesystem;

namespace talvora {

void ConvertirTrayectorias(VentanaCalculo& ventana, const fs::path& proyecto)
{
    const fs::path library = programFolder() / "RvptoTry.so";
    const fs::path folder = proyecto.parent_path();
    // Each call captures its own copies of the library path, both file paths and its failure
    // number; a positive return from RvpToTry yields that number, and any other return yields 0.
    auto conversion = [&library](fs::path stream, fs::path points, int failure) {
        return [library, stream = std::move(stream), points = std::move(points), failure] {
            Biblioteca converter = CargarLibreria(library);
            auto convertir = BuscarFuncion<FnRvpToTry>(converter, "RvpToTry");
            return convertir(stream.c_str(), points.c_str()) > 0 ? failure : 0;
        };
    };
    // The two streams are independent: each is converted in its own child, side by side.
    LlamadaAislada theoretical(folder, conversion(withExtension(proyecto, ".rvt"), withExtension(proyecto, ".trt"), 1000));
    LlamadaAislada real(folder, conversion(withExtension(proyecto, ".rvr"), withExtension(proyecto, ".trr"), 1001));
    // Both calls are waited for before any failure is raised; when both fail, only the theoretical
    // stream's number is thrown.
    const int theoreticalFailed = EsperarAislado(ventana, theoretical, library);
    const int realFailed = EsperarAislado(ventana, real, library);
    if (theoreticalFailed) throw NumberedError(theoreticalFailed);
    if (realFailed) throw NumberedError(realFailed);
}

} // namespace talvora
