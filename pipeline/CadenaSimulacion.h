#pragma once

#include "ConversionEnCurso.h"
#include "DescripcionControl.h"
#include "ErrorList.h"
#include "VentanaCalculo.h"

#include "project/ToolFile.h"

#include <filesystem>
#include <memory>
#include <string>

namespace talvora {

// The chain that turns a project's part program into the files the engine plays: program copy and
// line filter, analysis, calculation, processing and conversion. The simulation window and the command
// line drive it the same way; they supply the calculation wait, the error window and the engine's
// insert description.
class CadenaSimulacion {
public:
    CadenaSimulacion(VentanaCalculo& ventana, VentanaErrores& errores, DescribirInserto describir);

    // Reads the control of the project (its ControlText), its Control.ini and the machine values the
    // display needs; creates an empty program when the project has none. A project file named ".dem"
    // is a demonstration: its work files are shipped with it and are never rebuilt or deleted.
    void LeerControl(const std::filesystem::path& proyecto, const std::string& control);

    // Filter, analysis, calculation, processing and conversion. Programming errors are shown and
    // counted; other failures raise. The user's program is restored in every case. With
    // `conversionAparte` the conversion is left running for TerminarConversion, so that the job can
    // be loaded meanwhile.
    bool EjecutarCadena(bool conversionAparte = false);
    // Waits for a conversion left running, if any. A failed conversion is shown and the job goes on
    // without the points of its paths.
    void TerminarConversion();

    // Rebuilds the job from the current first line keeping the previous job's files until the rerun
    // succeeded; after a failure the previous files are back and the change marker P.syn is set.
    bool RecalcularParcial();

    void BorrarTemporales() const;

    int primeraLinea = 1;
    const std::filesystem::path& proyecto() const { return proyecto_; }
    const std::filesystem::path& programa() const { return programa_; }
    const DescripcionControl& control() const { return control_; }
    const std::string& cotaX() const { return cotaX_; }
    const std::string& posTorreta() const { return posTorreta_; }
    bool demostracion() const { return demostracion_; }
    // Errors shown by the last run.
    int erroresMostrados() const { return erroresMostrados_; }

private:
    bool ejecutar(bool conversionAparte);

    VentanaCalculo& ventana_;
    VentanaErrores& errores_;
    DescribirInserto describir_;
    std::filesystem::path proyecto_;
    std::filesystem::path programa_;
    DescripcionControl control_;
    std::string cotaX_ = "-1";
    std::string posTorreta_ = "0";
    int erroresMostrados_ = 0;
    bool demostracion_ = false;
    std::unique_ptr<ConversionEnCurso> conversion_;
};

} // namespace talvora
