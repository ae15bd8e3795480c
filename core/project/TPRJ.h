#pragma once

#include "CompanionFiles.h"
#include "TBruto.h"
#include "TGeneral.h"
#include "TMaquina.h"
#include "TNotas.h"
#include "TOrigen.h"
#include "TTools.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace talvora {

// Whether `contenido` can be a project file: text (no NUL or other control bytes than tab and line
// ends) with a machine section, which names the project's control.
bool EsTextoProyecto(std::string_view contenido);

// A project: the part program and everything the simulator and the manager know about the job
// around it, stored in a .prj file with companion files of the same base name.
class TPRJ {
public:
    TPRJ() : Tools(this) {}
    TPRJ(const TPRJ&) = delete;
    TPRJ& operator=(const TPRJ&) = delete;

    TPlano Plano;
    TProceso Proceso;
    TISO ISO;
    TMaquina Maquina;
    TBruto Bruto;
    TTools Tools;
    TOrigen Origen;
    TNotas Notas;
    TGeneral General;

    // Loads `path`; a path that does not exist leaves the object as it was. The shared machine file
    // lib/general.mch of the program folder, when present, overrides the machine parameters and the
    // start values.
    void Cargar(const std::filesystem::path& path);
    // Saves to `path` (never leaving a truncated file behind), copies the companion files next to
    // it, and mirrors machine and start values into the machine file when that file exists.
    void Guardar(const std::filesystem::path& path);
    void GuardarMaquinaGeneral() const;

    // The project file's text as Guardar writes it.
    std::string Texto() const;
    // The machine file's text: the machine block and the start values.
    std::string TextoMaquina() const;

    // The engine's set-up file next to `path` (extension .stp).
    void EscribirSetup(const std::filesystem::path& path);
    // Tool colours back from the set-up file next to `path`, after the engine changed them.
    void LeerColoresSetup(const std::filesystem::path& path);
};

} // namespace talvora
