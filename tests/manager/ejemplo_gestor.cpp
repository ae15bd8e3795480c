/*
 * Helpers for tests and picture programs. CopiarEjemplo copies an example's files into a folder,
 * and EntregaDe builds a hand-over from a project's control and paths. CarpetaFotos takes the
 * output folder from the only argument, and TallerFotos sets up a scratch folder for the lifetime
 * of one object.
 */
#include "ejemplo_gestor.h"

#include "common/Paths.h"
#include "common/Texts.h"
#include "project/TPRJ.h"

#include <cstdio>
#include <cstdlib>

namespace fs = std::filesystem;

namespace talvora::prueba {

fs::path CopiarEjemplo(const fs::path& origen, const fs::path& carpeta, std::initializer_list<const char*> extensiones)
{
    fs::create_directories(carpeta);
    for (const char* ext : extensiones)
        fs::copy_file(fs::path(origen).concat(ext), carpeta / origen.filename().concat(ext),
                      fs::copy_options::overwrite_existing);
    return carpeta / origen.filename().concat(".prj");
}

EntregaGestor EntregaDe(const fs::path& prj)
{
    TPRJ proyecto;
    proyecto.Cargar(prj);
    EntregaGestor entrega;
    entrega.control = proyecto.Maquina.ControlText;
    entrega.programa = withExtension(prj, ".nc").string();
    entrega.titulo = prj.string();
    return entrega;
}

fs::path CarpetaFotos(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return {};
    }
    fs::create_directories(argv[1]);
    return argv[1];
}

TallerFotos::TallerFotos(const std::string& nombre) : carpeta_(fs::temp_directory_path() / nombre)
{
    fs::remove_all(carpeta_);
    fs::create_directories(carpeta_);
    ::setenv("XDG_CONFIG_HOME", (carpeta_ / "config").c_str(), 1);
    CargarIdioma(programFolder() / "Language.sib", 2);
}

TallerFotos::~TallerFotos()
{
    std::error_code error;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(carpeta_, error);
}

} // namespace talvora::prueba
