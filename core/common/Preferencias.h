#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace talvora {

// The user's preferences of TLV: section Preferencias of the user's TLV.ini.
struct Preferencias {
    bool autoArranque = false; // the start assistant when the program starts
    bool autoEditor = false;   // the editor after a project is opened
    bool simulacion = false;   // cyclic simulation
    std::string proyectos;     // projects folder
    std::string iso;           // folder of CNC program files
    std::string librerias;     // libraries folder of the engine
    std::string plantillas;    // templates folder
    std::string smtp;          // mail server
    std::string from;          // sender address
    bool logEnabled = true;    // write the activity log
};

// Every key of `ficheroIni`, each with its default when missing or not of its type.
Preferencias LeerPreferencias(const std::filesystem::path& ficheroIni);
// Writes every key; the file's other lines stay as they were.
void GuardarPreferencias(const std::filesystem::path& ficheroIni, const Preferencias& preferencias);

// One reader per key, each from the user's TLV.ini as it is now.
bool PreferenciaAutoArranque();
bool PreferenciaAutoEditor();
bool PreferenciaSimulacion();
std::string PreferenciaProyectos();
std::string PreferenciaISO();
std::string PreferenciaLibrerias();
std::string PreferenciaPlantillas();
std::string PreferenciaSMTP();
std::string PreferenciaFROM();
bool PreferenciaLogEnabled();

// Why a folder cannot be a preference: the text number of the refusal (msg::CarpetaNoExiste,
// msg::CarpetaSinEscritura, each with the folder for its "%s"), nullopt when it serves. An empty text is no folder at
// all and serves.
std::optional<int> RechazoCarpeta(const std::string& carpeta);

// The connection list "Online.txt" that the CNC link keeps in the user's cache ("COM" folder); the
// preferences dialog deletes it so that the next transfer looks for the machines again.
std::filesystem::path FicheroOnline();

} // namespace talvora
