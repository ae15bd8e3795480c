#include "ejemplo_gestor.h"

#include "common/Paths.h"
#include "project/TPRJ.h"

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

} // namespace talvora::prueba
