/*
 * Reads and writes the simulation's start values through one table. Each row of the table pairs an
 * ini key with its default and a pointer to the member it fills. Leer and Lineas both walk the
 * table, so reading from "General" and writing key=value lines always cover the same fields in the
 * same order. Escribir appends those lines to a file as a [General] section. Adding a field needs
 * only one new row.
 */
#include "TGeneral.h"

#include "common/IniFile.h"
#include "common/TextHelpers.h"

namespace talvora {

namespace {

// `field` is a pointer to a TGeneral member, so one loop can read or write any row through
// `this->*`.
struct Key {
    const char* name;
    const char* fallback;
    std::string TGeneral::*field;
};

// In the order the file has always been written.
const Key kClaves[] = {
    {"Gama", "600", &TGeneral::Gama},
    {"PosX", "0", &TGeneral::PosX},
    {"PosZ", "0", &TGeneral::PosZ},
    {"SCabezal", "0", &TGeneral::SCabezal},
    {"FAvance", "0", &TGeneral::FAvance},
    {"G9495", "95", &TGeneral::G9495},
    {"G9697", "96", &TGeneral::G9697},
    {"THerramienta", "0.0", &TGeneral::THerramienta},
    {"HtaCorrecX", "0", &TGeneral::HtaCorrecX},
    {"HtaCorrecZ", "0", &TGeneral::HtaCorrecZ},
    {"HolguraX", "0", &TGeneral::HolguraX},
    {"HolguraY", "0", &TGeneral::HolguraY},
    {"HolguraZ", "0", &TGeneral::HolguraZ},
    {"TipoTorno", "0", &TGeneral::TipoTorno},
    {"OrigenY", "0", &TGeneral::OrigenY},
    {"HtaCorrecY", "0", &TGeneral::HtaCorrecY},
    {"PosY", "0", &TGeneral::PosY},
    {"PosCarrusel", "1", &TGeneral::PosCarrusel},
    {"OrigenX", "0", &TGeneral::OrigenX},
    {"OrigenZ", "0", &TGeneral::OrigenZ},
};

} // namespace

void TGeneral::Leer(const IniFile& ini)
{
    for (const auto& key : kClaves) this->*key.field = ini.readString("General", key.name, key.fallback);
}

std::vector<std::string> TGeneral::Lineas() const
{
    std::vector<std::string> lines;
    for (const auto& key : kClaves) lines.push_back(std::string(key.name) + "=" + this->*key.field);
    return lines;
}

void TGeneral::Escribir(const std::filesystem::path& file) const { AnadirSeccion(file, "[General]", Lineas()); }

} // namespace talvora
