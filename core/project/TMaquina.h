#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace talvora {

class IniFile;

enum class TipoMaquina : std::uint8_t { Ninguna = 0, Fresa = 1, Torno = 2 };

// The machine section of a project: every value kept as the text stored in the file.
struct TMaquina {
    std::string Maquina;
    TipoMaquina Tipomaquina = TipoMaquina::Ninguna;
    std::string Tipo, ControlText, Unidad, LimiteMaquina, CeroMaquina, OrigenPref, VerCero, VerOrigen,
        PosicionCambioHta, TiempoCambio, PosTorreta, VelocidadMaxima, VelocidadMinima, AvanceMaximo, AvanceG00,
        GiroCabezal, Trayectoria, CotaX, FBusquedaCero, FGiroCarrusel, RampaAceleracion, FBusqCeroPuertaAbierta,
        OFFSETCarrusel, CotaZCambioHta;

    bool esFresa() const { return Tipomaquina == TipoMaquina::Fresa; }
    bool esTorno() const { return Tipomaquina == TipoMaquina::Torno; }

    void Leer(const std::filesystem::path& file);
    void Leer(const IniFile& ini);
    // The machine parameters from `Unidad` on, keeping the kind already held.
    void LeerParametros(const IniFile& ini);

    std::vector<std::string> Lineas() const;
    void Escribir(const std::filesystem::path& file) const;
    // Key writes into an existing machine file that may carry keys of its own.
    void ActualizarFichero(const std::filesystem::path& file) const;
};

} // namespace talvora
