#pragma once

#include "AlcancePaginas.h"

#include "common/EntregaGestor.h"
#include "project/TMaquina.h"

#include <filesystem>
#include <functional>
#include <string>

namespace talvora {
class TPRJ;
}

namespace talvora::gestor {

// One call of the manager: what the caller handed over and what follows from it, without a window.
class SesionGestor {
public:
    explicit SesionGestor(EntregaGestor entrega);

    const EntregaGestor& entrega() const { return entrega_; }
    AlcancePaginas alcance() const { return AlcancePaginas(entrega_.pagina); }
    bool configurando() const { return entrega_.modo == 0; }

    // Paths derived from the program path by replacing its extension; empty without a program.
    std::filesystem::path proyecto() const;      // .prj
    std::filesystem::path registro() const;      // the activity log target (.rec is added by the log)
    std::filesystem::path marca() const;         // the change marker, .SYN
    std::filesystem::path configuracion() const; // the teacher's permissions, .cfg
    std::filesystem::path formulario() const;    // the manager's own permissions, .cf4

    // Why the manager cannot open: 0 when it can; the text number otherwise, with the project path for
    // a missing project.
    int MotivoSinProyecto() const;

    // Entry mode 0 takes the machine kind from the project, entry modes 1 and 2 from the caller.
    TipoMaquina TipoDe(const TPRJ& prj) const;
    // The machine-model file the machine page shows: the project's own in entry mode 0, the caller's
    // model below the program folder's LIB in entry modes 1 and 2.
    std::filesystem::path ModeloMaquina(const TPRJ& prj) const;

    // Whether the control lets the G53 origin be edited ("G53" of section CONTROL of its Control.ini).
    bool G53() const;

    // The window caption: the entry mode's texts, each followed by " - ", then the title (or the project).
    std::string Titulo() const;

    // Refusals before a save: 55 without a project path, 500 without a program path; 0 when it may go on.
    int ValidarRutas() const;

    // Saves: the project file is loaded again, `almacenar` copies the pages in scope into it, it is written
    // with its engine set-up file; with `maquinaCambiada` in entry mode 1 the machine-model file `modelo`,
    // when it exists, takes the machine values too, keeping its own keys ("Directorio"...); last the
    // change marker is left. Throws FileError when a file cannot be written (nothing is marked then).
    // `ficheros`, when given, writes the pages' own files next to the project once it is written.
    void Guardar(const std::function<void(TPRJ&)>& almacenar, bool maquinaCambiada, const std::filesystem::path& modelo,
                 const std::function<void(const std::filesystem::path&)>& ficheros = {}) const;

private:
    EntregaGestor entrega_;
};

} // namespace talvora::gestor
