#include "ConversionEnCurso.h"

#include "PeticionesRunner.h"
#include "PluginHost.h"

#include "common/Errors.h"
#include "common/NumerosMensaje.h"
#include "common/Paths.h"

namespace fs = std::filesystem;

namespace talvora {

// The two streams are independent: each is converted in a process of its own, side by side.
ConversionEnCurso::ConversionEnCurso(const fs::path& proyecto)
    : library_(programFolder() / "RvptoTry.so"),
      theoretical_(PeticionConversion(proyecto.parent_path(), library_, withExtension(proyecto, ".rvt"),
                                      withExtension(proyecto, ".trt"))),
      real_(PeticionConversion(proyecto.parent_path(), library_, withExtension(proyecto, ".rvr"),
                               withExtension(proyecto, ".trr")))
{
}

void ConversionEnCurso::Terminar(EsperaLimitada& espera)
{
    const bool theoreticalFailed = EsperarAislado(espera, theoretical_, library_) > 0;
    const bool realFailed = EsperarAislado(espera, real_, library_) > 0;
    // What the converter wrote to its error output says why.
    if (theoreticalFailed) throw NumberedError(msg::TrayectoriaTeoricaFallo, theoretical_.Resultado().salidaError);
    if (realFailed) throw NumberedError(msg::TrayectoriaRealFallo, real_.Resultado().salidaError);
}

void ConvertirTrayectorias(EsperaLimitada& espera, const fs::path& proyecto)
{
    ConversionEnCurso(proyecto).Terminar(espera);
}

} // namespace talvora
