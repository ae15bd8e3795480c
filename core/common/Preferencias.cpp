/*
 * Reads and writes the Preferencias section of an INI file through IniFile, and offers one getter
 * per key that rereads the user's own TLV.ini, located through userSettingsFile, on each call.
 * RechazoCarpeta checks a folder a user picks, and FicheroOnline names a file in the user cache.
 */
#include "Preferencias.h"

#include "IniFile.h"
#include "NumerosMensaje.h"
#include "Paths.h"
#include "TextHelpers.h"

#include <system_error>
#include <unistd.h>

namespace talvora {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSeccion = "Preferencias";

// Each call goes through userSettingsFile, which seeds the user copy from the program folder on
// first use.
fs::path ficheroUsuario() { return userSettingsFile("TLV.ini"); }

} // namespace

Preferencias LeerPreferencias(const fs::path& ficheroIni)
{
    const IniFile ini = IniFile::load(ficheroIni);
    Preferencias p;
    p.autoArranque = ini.readBool(kSeccion, "AutoArranque", false);
    p.autoEditor = ini.readBool(kSeccion, "AutoEditor", false);
    p.simulacion = ini.readBool(kSeccion, "Simulacion", false);
    // Folder and mail texts are trimmed, so a value made only of blanks reads as empty.
    p.proyectos = trim(ini.readString(kSeccion, "Proyectos", ""));
    p.iso = trim(ini.readString(kSeccion, "ISO", ""));
    p.librerias = trim(ini.readString(kSeccion, "Librerias", ""));
    p.plantillas = trim(ini.readString(kSeccion, "Plantillas", ""));
    p.smtp = trim(ini.readString(kSeccion, "SMTP", ""));
    p.from = trim(ini.readString(kSeccion, "FROM", ""));
    // Logging is on when the key is missing, unlike the other flags.
    p.logEnabled = ini.readBool(kSeccion, "LogEnabled", true);
    return p;
}

void GuardarPreferencias(const fs::path& ficheroIni, const Preferencias& p)
{
    // The file is loaded first so that lines outside these keys survive the save.
    IniFile ini = IniFile::load(ficheroIni);
    // Flags are stored as 1 and 0.
    const auto logico = [](bool valor) { return valor ? "1" : "0"; };
    ini.write(kSeccion, "AutoArranque", logico(p.autoArranque));
    ini.write(kSeccion, "AutoEditor", logico(p.autoEditor));
    ini.write(kSeccion, "Simulacion", logico(p.simulacion));
    ini.write(kSeccion, "Proyectos", p.proyectos);
    ini.write(kSeccion, "ISO", p.iso);
    ini.write(kSeccion, "Librerias", p.librerias);
    ini.write(kSeccion, "Plantillas", p.plantillas);
    ini.write(kSeccion, "SMTP", p.smtp);
    ini.write(kSeccion, "FROM", p.from);
    ini.write(kSeccion, "LogEnabled", logico(p.logEnabled));
    ini.save(ficheroIni);
}

// Nothing is cached: each getter loads and parses the whole file, so a change saved by another
// program shows at the next call.
bool PreferenciaAutoArranque() { return LeerPreferencias(ficheroUsuario()).autoArranque; }
bool PreferenciaAutoEditor() { return LeerPreferencias(ficheroUsuario()).autoEditor; }
bool PreferenciaSimulacion() { return LeerPreferencias(ficheroUsuario()).simulacion; }
std::string PreferenciaProyectos() { return LeerPreferencias(ficheroUsuario()).proyectos; }
std::string PreferenciaISO() { return LeerPreferencias(ficheroUsuario()).iso; }
std::string PreferenciaLibrerias() { return LeerPreferencias(ficheroUsuario()).librerias; }
std::string PreferenciaPlantillas() { return LeerPreferencias(ficheroUsuario()).plantillas; }
std::string PreferenciaSMTP() { return LeerPreferencias(ficheroUsuario()).smtp; }
std::string PreferenciaFROM() { return LeerPreferencias(ficheroUsuario()).from; }
bool PreferenciaLogEnabled() { return LeerPreferencias(ficheroUsuario()).logEnabled; }

std::optional<int> RechazoCarpeta(const std::string& carpeta)
{
    // A blank text passes, meaning no folder was chosen; otherwise the trimmed path must be an
    // existing folder that this process can write into and enter (W_OK | X_OK).
    if (trim(carpeta).empty()) return std::nullopt;
    std::error_code error;
    // A failure of the check itself, such as a missing path, counts as not a folder.
    if (!fs::is_directory(trim(carpeta), error)) return msg::CarpetaNoExiste;
    if (::access(trim(carpeta).c_str(), W_OK | X_OK) != 0) return msg::CarpetaSinEscritura;
    return std::nullopt;
}

// Only the path is built; neither the COM folder nor the file is created here.
fs::path FicheroOnline() { return userCacheFolder() / "COM" / "Online.txt"; }

} // namespace talvora
