#include "CadenaSimulacion.h"

#include "Analysis.h"
#include "ConversionEnCurso.h"
#include "PluginHost.h"
#include "ProgramFilter.h"
#include "WorkFiles.h"

#include "common/Errors.h"
#include "common/IniFile.h"
#include "common/NumerosMensaje.h"
#include "common/Paths.h"
#include "common/TextHelpers.h"
#include "common/Texts.h"

#include <fstream>

namespace fs = std::filesystem;

namespace talvora {
namespace {

// The program as the plug-ins see it for one run: filtered from the first line on.
constexpr const char* kProgramaFiltrado = ".$nc";

// Deletes a file however the scope is left.
class FicheroTemporal {
public:
    explicit FicheroTemporal(fs::path fichero) : fichero_(std::move(fichero)) {}
    ~FicheroTemporal()
    {
        std::error_code ignored;
        fs::remove(fichero_, ignored);
    }
    FicheroTemporal(const FicheroTemporal&) = delete;
    FicheroTemporal& operator=(const FicheroTemporal&) = delete;

private:
    fs::path fichero_;
};

} // namespace

CadenaSimulacion::CadenaSimulacion(EsperaLimitada& espera, ObservadorSesion& observador, DescribirInserto describir)
    : espera_(espera), observador_(observador), describir_(std::move(describir))
{
}

void CadenaSimulacion::LeerControl(const fs::path& proyecto, const std::string& control)
{
    demostracion_ = iequals(proyecto.extension().string(), ".dem");
    proyecto_ = withExtension(proyecto, ".prj");
    // The work files are named after P.prj; the machine values come from the file that was opened.
    const IniFile project = IniFile::load(demostracion_ ? proyecto : proyecto_);
    cotaX_ = project.readString("Maquina", "CotaX", "-1");
    posTorreta_ = project.readString("Maquina", "PosTorreta", "0");
    programa_ = withExtension(proyecto_, ".nc");
    if (!demostracion_) recuperarCopiaHuerfana();
    if (!fs::exists(programa_)) std::ofstream(programa_, std::ios::binary);
    const fs::path folder = resolveCaseInsensitive(programFolder() / "CONTROLS" / control);
    if (control.empty() || !fs::is_directory(folder))
        throw NumberedError(msg::ControlNoInstalado, {control, folder.string()});
    control_ = LeerDescripcionControl(programFolder(), control, ReferenciaPlugins::Analizador);
}

// Older versions rewrote the program in place and kept the original as P.cnc while they worked; a
// run killed then left the original only in P.cnc.
void CadenaSimulacion::recuperarCopiaHuerfana()
{
    const fs::path copy = resolveCaseInsensitive(withExtension(proyecto_, ".cnc"));
    if (!fs::is_regular_file(copy)) return;
    fs::rename(copy, programa_);
    observador_.Aviso(Mensaje(msg::ProgramaRecuperado, {programa_.string()}));
}

bool CadenaSimulacion::EjecutarCadena(bool conversionAparte)
{
    erroresMostrados_ = 0;
    const fs::path filtered = withExtension(proyecto_, kProgramaFiltrado);
    FicheroTemporal removeFiltered(filtered);
    writeFileAtomically(filtered, FiltrarPrograma(readFile(programa_), primeraLinea, control_.porciento));
    return ejecutar(filtered, conversionAparte);
}

bool CadenaSimulacion::ejecutar(const fs::path& filtrado, bool conversionAparte)
{
    const fs::path folder = proyecto_.parent_path();
    const fs::path log = withExtension(proyecto_, "");
    const fs::path analysisErrors = folder / "errores.$$$";
    observador_.Paso(PasoApertura::Analisis);
    if (!Analizar(espera_, control_.analizador, filtrado, analysisErrors)) {
        erroresMostrados_ =
            MostrarErrores(observador_, log, analysisErrors, control_.ficheroIdioma, true, primeraLinea);
        return false;
    }
    observador_.Paso(PasoApertura::Calculo);
    espera_.SeguirCalculo(withExtension(proyecto_, ".$$$"), primeraLinea);
    bool calculated = false;
    try {
        calculated = CalcularTrayectorias(proyecto_, 2, filtrado, control_.nombre, espera_, describir_);
    } catch (...) {
        espera_.DejarDeSeguir();
        throw;
    }
    espera_.DejarDeSeguir();
    if (!calculated) {
        // The plug-ins name their error files in either case.
        const fs::path written = resolveCaseInsensitive(analysisErrors);
        const fs::path errors = fs::exists(written) ? written : resolveCaseInsensitive(folder / "ferrores.$$$");
        erroresMostrados_ = MostrarErrores(observador_, log, errors, control_.ficheroIdioma, false, primeraLinea);
        return false;
    }
    observador_.Paso(PasoApertura::Conversion);
    conversion_ = std::make_unique<ConversionEnCurso>(proyecto_);
    if (!conversionAparte) TerminarConversion();
    return true;
}

void CadenaSimulacion::TerminarConversion()
{
    if (!conversion_) return;
    const auto running = std::move(conversion_);
    // The point files only feed the path overlay: without them the job still plays.
    try {
        running->Terminar(espera_);
    } catch (const NumberedError& error) {
        observador_.Aviso(TextoMensaje(error));
    }
}

bool CadenaSimulacion::RecalcularParcial()
{
    // A demonstration's files are shipped with it: there is nothing to rebuild them from.
    if (demostracion_) return false;
    std::error_code ignored;
    fs::remove(withExtension(proyecto_, ".syn"), ignored);
    GuardarCopiasTrabajo(proyecto_);
    bool done = false;
    try {
        done = EjecutarCadena();
    } catch (...) {
        RestaurarCopiasTrabajo(proyecto_);
        std::ofstream(withExtension(proyecto_, ".syn"), std::ios::binary);
        throw;
    }
    if (!done) {
        RestaurarCopiasTrabajo(proyecto_);
        std::ofstream(withExtension(proyecto_, ".syn"), std::ios::binary);
        return false;
    }
    BorrarCopiasTrabajo(proyecto_);
    return true;
}

void CadenaSimulacion::BorrarTemporales() const
{
    if (demostracion_) return;
    talvora::BorrarTemporales(proyecto_);
}

} // namespace talvora
