#pragma once

#include <array>
#include <filesystem>
#include <string>

namespace talvora {

// The extensions a drawing of the part may have, in the order they are looked for; PNG and SVG come
// last because drawings made on this platform are mostly those.
constexpr std::array<const char*, 6> kExtensionesPlano = {".wmf", ".bmp", ".jpg", ".gif", ".png", ".svg"};

// The drawing of the part: the first of P.wmf, P.bmp, P.jpg, P.gif, P.png, P.svg that exists (the
// extension's case does not matter).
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
