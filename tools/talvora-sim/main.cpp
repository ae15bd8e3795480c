// Command-line runner: prepares a project's engine files without a window.
#include "project/JobFile.h"
#include "project/TPRJ.h"

#include "common/Errors.h"
#include "common/Paths.h"
#include "common/TextHelpers.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;
using namespace talvora;

namespace {

int usage()
{
    std::cerr << "usage: talvora-sim PROJECT.prj\n";
    return 2;
}

void report(const char* what, const fs::path& file)
{
    std::cout << what << ": " << file.string() << " (" << fs::file_size(file) << " bytes)\n";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) return usage();
    const fs::path project = fs::absolute(argv[1]);
    try {
        if (!fs::is_regular_file(project)) throw FileError(project, "Project not found");
        TPRJ prj;
        prj.Cargar(project);
        prj.EscribirSetup(project);
        report("Set-up file", withExtension(project, ".stp"));
        EscribirTrabajo(project.string());
        report("Job file", withExtension(project, ".job"));
        // The machine file the project names, or one beside the project when it names none.
        const fs::path machine = prj.Maquina.Maquina.empty() ? withExtension(project, ".mch") : fs::path(prj.Maquina.Maquina);
        writeFileAtomically(machine, prj.TextoMaquina());
        report("Machine file", machine);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "talvora-sim: " << error.what() << "\n";
        return 2;
    }
}
