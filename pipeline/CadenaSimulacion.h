#pragma once

#include "ConversionEnCurso.h"
#include "DescripcionControl.h"
#include "ErrorList.h"
#include "EsperaLimitada.h"
#include "ObservadorSesion.h"

#include "project/ToolFile.h"

#include <filesystem>
#include <memory>
#include <string>

namespace talvora {

// The chain that turns a project's part program into the files the engine plays: line filter,
// analysis, calculation, processing and conversion. The session drives it; the wait, the observer and
// the engine's insert description come from there.
class CadenaSimulacion {
public:
    CadenaSimulacion(EsperaLimitada& espera, ObservadorSesion& observador, DescribirInserto describir);

    // Reads the control of the project (its ControlText), its Control.ini and the machine values the
    // display needs; creates an empty program when the project has none. A project file named ".dem"
    // is a demonstration: its work files are shipped with it and are never rebuilt or deleted. A copy
    // P.cnc that an interrupted run of an older version left is put back as the program first.
    // Raises message 800004 when the control is not installed.
    void LeerControl(const std::filesystem::path& proyecto, const std::string& control);

    // Filter, analysis, calculation, processing and conversion. Programming errors are shown and
    // counted; other failures raise. The user's program is only read: the filtered program the
    // plug-ins work on is a work file of its own (P.$nc), deleted when the run ends. With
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
    bool ejecutar(const std::filesystem::path& filtrado, bool conversionAparte);
    void recuperarCopiaHuerfana();

    EsperaLimitada& espera_;
    ObservadorSesion& observador_;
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
