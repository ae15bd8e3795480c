/*
 * Builds a control's description from its folder's Control.ini, filling absent keys with defaults,
 * then resolves the three plug-in names against one base folder chosen by the reference library.
 */
#include "DescripcionControl.h"

#include "common/IniFile.h"
#include "common/Paths.h"

namespace fs = std::filesystem;

namespace talvora {

DescripcionControl LeerDescripcionControl(const fs::path& programa, const std::string& control,
                                          ReferenciaPlugins referencia)
{
    DescripcionControl d;
    d.nombre = control;
    d.carpeta = resolveCaseInsensitive(programa / "CONTROLS" / control);
    d.ficheroIdioma = d.carpeta / (control + ".sib");
    const IniFile ini = IniFile::load(resolveCaseInsensitive(d.carpeta / "Control.ini"));
    const std::string anal = ini.readString("CONTROL", "Anal", "");
    const std::string calc = ini.readString("CONTROL", "Calc", "");
    const std::string proc = ini.readString("CONTROL", "Proc", "");
    d.porciento = ini.readInt("CONTROL", "Porciento", 1);
    d.nombreInterno = ini.readString("CONTROL", "NombreInterno", "");
    d.formatear = ini.readInt("CONTROL", "Formatear", 0);
    d.renumerar = ini.readInt("CONTROL", "Renumerar", 1) != 0;

    const std::string& reference = referencia == ReferenciaPlugins::Analizador ? anal : calc;
    // The program folder is the base only when the reference name is set and is a file there; for
    // example, with Anal=a.so present beside the program, all three names resolve there, and an
    // empty name stays an empty path.
    const fs::path base = !reference.empty() && fs::is_regular_file(programa / reference) ? programa : d.carpeta;
    auto resolve = [&](const std::string& name) {
        return name.empty() ? fs::path() : resolveCaseInsensitive(base / name);
    };
    d.analizador = resolve(anal);
    d.calculadora = resolve(calc);
    d.procesador = resolve(proc);
    return d;
}

} // namespace talvora
