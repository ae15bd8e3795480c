/*
 * Reads and writes a project's machine settings as INI keys. Leer takes the name, kind, type and
 * control text, then LeerParametros fills the remaining fields from two tables. Each table ties a
 * key name to its fallback text and to the member that holds it, so reading, Lineas and
 * ActualizarFichero all walk the same keys in the same order. Lineas builds text for AnadirSeccion
 * to append, while ActualizarFichero loads an existing file, overwrites these keys and saves it.
 */
#include "TMaquina.h"

#include "common/IniFile.h"
#include "common/TextHelpers.h"

namespace talvora {

namespace {

// The member pointer lets a single loop read or write any of the string fields.
struct Key {
    const char* name;
    const char* fallback;
    std::string TMaquina::*field;
};

// The machine parameters in file order, from `Unidad` on (`Trayectoria` is handled on its own).
const Key kParametros[] = {
    {"Unidad", "-1", &TMaquina::Unidad},
    {"LimiteMaquina", "0,0,0,0,0,0", &TMaquina::LimiteMaquina},
    {"CeroMaquina", "0,0,0", &TMaquina::CeroMaquina},
    {"OrigenPref", "0,0,0", &TMaquina::OrigenPref},
    {"VerCero", "0", &TMaquina::VerCero},
    {"VerOrigen", "0", &TMaquina::VerOrigen},
    {"PosicionCambioHta", "0,0,0", &TMaquina::PosicionCambioHta},
    {"TiempoCambio", "0.0", &TMaquina::TiempoCambio},
    {"PosTorreta", "0", &TMaquina::PosTorreta},
    {"VelocidadMaxima", "1000", &TMaquina::VelocidadMaxima},
    {"VelocidadMinima", "500", &TMaquina::VelocidadMinima},
    {"AvanceMaximo", "100", &TMaquina::AvanceMaximo},
    {"AvanceG00", "100", &TMaquina::AvanceG00},
    {"GiroCabezal", "-1", &TMaquina::GiroCabezal},
};
// Carousel keys; when writing, they are used only for machines that are not lathes.
const Key kCarrusel[] = {
    {"FBusquedaCero", "-1", &TMaquina::FBusquedaCero},
    {"FGiroCarrusel", "-1", &TMaquina::FGiroCarrusel},
    {"RampaAceleracion", "-1", &TMaquina::RampaAceleracion},
    {"FBusqCeroPuertaAbierta", "-1", &TMaquina::FBusqCeroPuertaAbierta},
    {"OFFSETCarrusel", "-1", &TMaquina::OFFSETCarrusel},
    {"CotaZCambioHta", "-1", &TMaquina::CotaZCambioHta},
};
constexpr const char* kSection = "Maquina";

std::string tipoTexto(TipoMaquina tipo)
{
    switch (tipo) {
    case TipoMaquina::Fresa: return "Fresa";
    case TipoMaquina::Torno: return "Torno";
    case TipoMaquina::Ninguna: break;
    }
    // Ninguna, and any value outside the enum, is written as an empty string.
    return "";
}

} // namespace

void TMaquina::Leer(const std::filesystem::path& file) { Leer(IniFile::load(file)); }

void TMaquina::Leer(const IniFile& ini)
{
    Maquina = ini.readString(kSection, "Maquina", "");
    const std::string tipo = ini.readString(kSection, "TipoMaquina", "");
    // The comparison ignores case; any other text, empty included, gives Ninguna.
    Tipomaquina = iequals(tipo, "Fresa")   ? TipoMaquina::Fresa
                  : iequals(tipo, "Torno") ? TipoMaquina::Torno
                                           : TipoMaquina::Ninguna;
    Tipo = ini.readString(kSection, "Tipo", "-1");
    ControlText = ini.readString(kSection, "ControlText", "8025M");
    // This call must follow the kind, since LeerParametros reads Trayectoria only for lathes.
    LeerParametros(ini);
}

void TMaquina::LeerParametros(const IniFile& ini)
{
    for (const auto& key : kParametros) this->*key.field = ini.readString(kSection, key.name, key.fallback);
    // Non-lathes get "-1" whatever the file holds.
    Trayectoria = esTorno() ? ini.readString(kSection, "Trayectoria", "-1") : "-1";
    CotaX = ini.readString(kSection, "CotaX", "-1");
    for (const auto& key : kCarrusel) this->*key.field = ini.readString(kSection, key.name, key.fallback);
}

std::vector<std::string> TMaquina::Lineas() const
{
    std::vector<std::string> lines{"Maquina = " + Maquina, "TipoMaquina = " + tipoTexto(Tipomaquina), "Tipo = " + Tipo,
                                   "ControlText = " + ControlText};
    for (const auto& key : kParametros) lines.push_back(std::string(key.name) + " = " + this->*key.field);
    if (esTorno()) {
        lines.push_back("Trayectoria = " + Trayectoria);
    } else {
        lines.push_back("Trayectoria = -1");
        // Carousel feeds are written only when set; "-1", "0" and empty mean unset.
        for (const auto& key : kCarrusel) {
            const std::string& value = this->*key.field;
            const bool always = key.field == &TMaquina::OFFSETCarrusel || key.field == &TMaquina::CotaZCambioHta;
            // The test is a plain string comparison: "5" and "0.5" pass, while "-1", "0" and "" do
            // not; OFFSETCarrusel and CotaZCambioHta are written regardless.
            if (always || value > "0") lines.push_back(std::string(key.name) + " = " + value);
        }
    }
    lines.push_back("CotaX = " + CotaX);
    return lines;
}

void TMaquina::Escribir(const std::filesystem::path& file) const { AnadirSeccion(file, "[MAQUINA]", Lineas()); }

void TMaquina::ActualizarFichero(const std::filesystem::path& file) const
{
    IniFile ini = IniFile::load(file);
    const char* section = "MAQUINA";
    ini.write(section, "Maquina", Maquina);
    ini.write(section, "TipoMaquina", tipoTexto(Tipomaquina));
    ini.write(section, "Tipo", Tipo);
    ini.write(section, "ControlText", ControlText);
    for (const auto& key : kParametros) ini.write(section, key.name, this->*key.field);
    // Trayectoria is written as held, unlike Lineas, which forces -1 on non-lathes.
    ini.write(section, "Trayectoria", Trayectoria);
    // Here the carousel keys are written unconditionally, set or not.
    if (!esTorno())
        for (const auto& key : kCarrusel) ini.write(section, key.name, this->*key.field);
    ini.write(section, "CotaX", CotaX);
    ini.save(file);
}

} // namespace talvora
