#include "CadenaSimulacion.h"

#include "Analysis.h"
#include "ConversionEnCurso.h"
#include "PluginHost.h"
#include "ProgramFilter.h"
#include "WorkFiles.h"

#include "common/Errors.h"
#include "common/IniFile.h"
#include "common/Paths.h"
#include "common/TextHelpers.h"
#include "common/Texts.h"

#include <fstream>

namespace fs = std::filesystem;

namespace talvora {
namespace {

// Puts the user's program back from its copy, whatever happened in between.
class ProgramaRestaurado {
public:
    ProgramaRestaurado(fs::path programa, fs::path copia) : programa_(std::move(programa)), copia_(std::move(copia)) {}
    ~ProgramaRestaurado()
    {
        std::error_code error;
        if (fs::exists(copia_)) fs::rename(copia_, programa_, error);
    }
    ProgramaRestaurado(const ProgramaRestaurado&) = delete;
    ProgramaRestaurado& operator=(const ProgramaRestaurado&) = delete;

private:
    fs::path programa_;
    fs::path copia_;
};

} // namespace

CadenaSimulacion::CadenaSimulacion(VentanaCalculo& ventana, VentanaErrores& errores, DescribirInserto describir)
    : ventana_(ventana), errores_(errores), describir_(std::move(describir))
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
    if (!fs::exists(programa_)) std::ofstream(programa_, std::ios::binary);
    control_ = LeerDescripcionControl(programFolder(), control, ReferenciaPlugins::Analizador);
}

bool CadenaSimulacion::EjecutarCadena(bool conversionAparte)
{
    erroresMostrados_ = 0;
    const fs::path copy = withExtension(proyecto_, ".cnc");
    fs::copy_file(programa_, copy, fs::copy_options::overwrite_existing);
    ProgramaRestaurado restore(programa_, copy);
    writeFileAtomically(programa_, FiltrarPrograma(readFile(copy), primeraLinea, control_.porciento));
    return ejecutar(conversionAparte);
}

bool CadenaSimulacion::ejecutar(bool conversionAparte)
{
    const fs::path folder = proyecto_.parent_path();
    const fs::path log = withExtension(proyecto_, "");
    const fs::path analysisErrors = folder / "errores.$$$";
    if (!Analizar(ventana_, control_.analizador, programa_, analysisErrors)) {
        erroresMostrados_ = MostrarErrores(errores_, log, analysisErrors, control_.ficheroIdioma, true, primeraLinea);
        return false;
    }
    if (!CalcularTrayectorias(proyecto_, 2, programa_, control_.nombre, ventana_, describir_)) {
        // The plug-ins name their error files in either case.
        const fs::path written = resolveCaseInsensitive(analysisErrors);
        const fs::path errors = fs::exists(written) ? written : resolveCaseInsensitive(folder / "ferrores.$$$");
        erroresMostrados_ = MostrarErrores(errores_, log, errors, control_.ficheroIdioma, false, primeraLinea);
        return false;
    }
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
        running->Terminar(ventana_);
    } catch (const NumberedError& error) {
        Avisar(TextoMensaje(error.number(), error.detail()));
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
