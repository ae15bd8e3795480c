/*
 * Locates the user's machine list and parses the manager's format, one line per machine, into
 * TMaqCfg records, mapping item keys to fields through a table of member pointers.
 */
#include "TMaqCfg.h"

#include "Paths.h"
#include "TextHelpers.h"

#include <utility>

namespace talvora {

std::filesystem::path FicheroNetConfig() { return userSettingsFile("NetConfig.ini"); }

namespace {

std::string* Campo(TMaqCfg& maquina, std::string_view clave)
{
    // Each key maps to a pointer to a TMaqCfg member, so one lookup serves every field; a match
    // returns the address of that field in the given record.
    const std::pair<const char*, std::string TMaqCfg::*> campos[] = {
        {"IndexPuerto", &TMaqCfg::IndexPuerto}, {"Host", &TMaqCfg::Host}, {"Maquina", &TMaqCfg::Maquina},
        {"Control", &TMaqCfg::Control},         {"Pred", &TMaqCfg::Pred}, {"Puerto", &TMaqCfg::Puerto},
        {"Baudios", &TMaqCfg::Baudios},         {"Stop", &TMaqCfg::Stop}, {"Datos", &TMaqCfg::Datos},
        {"Paridad", &TMaqCfg::Paridad},         {"DNC", &TMaqCfg::DNC},
    };
    for (const auto& [nombre, campo] : campos)
        if (iequals(nombre, clave)) return &(maquina.*campo);
    return nullptr;
}

} // namespace

std::vector<TMaqCfg> LeerMaquinasGestor(std::string_view texto)
{
    std::vector<TMaqCfg> maquinas;
    bool conPredeterminada = false;
    for (const std::string& linea : splitLines(texto)) {
        // Lines that start with / are comments.
        if (linea.empty() || linea.front() == '/') continue;
        TMaqCfg maquina;
        std::string_view resto = linea;
        while (!resto.empty()) {
            const size_t fin = resto.find(';');
            const std::string_view item = resto.substr(0, fin);
            resto = fin == std::string_view::npos ? std::string_view() : resto.substr(fin + 1);
            const size_t dos = item.find(':');
            if (dos == std::string_view::npos) continue;
            // The value is everything after the first colon, so Host:a:b sets Host to a:b. Keys
            // are not trimmed, so " Host" is unknown and skipped.
            if (std::string* campo = Campo(maquina, item.substr(0, dos))) *campo = item.substr(dos + 1);
        }
        // Example: if three lines carry Pred:1, the first keeps 1 and the other two get 0.
        if (maquina.Pred == "1") {
            if (conPredeterminada) maquina.Pred = "0";
            conPredeterminada = true;
        }
        maquinas.push_back(std::move(maquina));
    }
    return maquinas;
}

} // namespace talvora
