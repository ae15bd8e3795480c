#pragma once

#include <filesystem>
#include <string>

namespace talvora {

// The drawing of the part: the first of P.wmf, P.bmp, P.jpg, P.gif that exists.
struct TPlano {
    std::string Fichero;
    void Leer(const std::filesystem::path& project);
    void Copiar(const std::filesystem::path& project) const;
};

// The process sheet: P.txt or P.pdf (the PDF wins when both exist; it is never copied).
struct TProceso {
    std::string Fichero;
    void Leer(const std::filesystem::path& project);
    void Copiar(const std::filesystem::path& project) const;
};

// The part program P.nc.
struct TISO {
    std::string Fichero;
    void Leer(const std::filesystem::path& project);
    void Copiar(const std::filesystem::path& project) const;
};

} // namespace talvora
