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
    const fs::path rvt = withExtension(proyecto, ".rvt"), trt = withExtension(proyecto, ".trt");
    const fs::path rvr = withExtension(proyecto, ".rvr"), trr = withExtension(proyecto, ".trr");
    const int failed = LlamarAislado(ventana, proyecto.parent_path(), library, [&] {
        Biblioteca converter = CargarLibreria(library);
        auto convertir = BuscarFuncion<FnRvpToTry>(converter, "RvpToTry");
        if (convertir(rvt.c_str(), trt.c_str()) > 0) return 1000;
        if (convertir(rvr.c_str(), trr.c_str()) > 0) return 1001;
        return 0;
    });
    if (failed) throw NumberedError(failed);
}

} // namespace talvora
