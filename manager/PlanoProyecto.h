#pragma once

#include <filesystem>

namespace talvora::gestor {

// How a drawing of the part can be shown, by its extension.
enum class FormatoPlano {
    Ninguno,    // not a drawing
    Metarchivo, // a Windows metafile: nothing here can draw it
    Svg,
    Imagen, // BMP, JPEG, GIF, PNG
};
FormatoPlano FormatoDePlano(const std::filesystem::path& fichero);

// Where a picture goes in a box: scaled by the smaller of the two ratios so that it fits whole, and
// centred. Empty for an empty picture or box.
struct AreaPlano {
    int x = 0, y = 0, ancho = 0, alto = 0;
    bool operator==(const AreaPlano&) const = default;
};
AreaPlano AjustarPlano(int anchoImagen, int altoImagen, int anchoCaja, int altoCaja);

// Makes `elegido` the drawing of `proyecto`: copied beside it under the project's name with its own
// extension in lower case (".jpeg" as ".jpg"), and the project's other drawings removed so that the
// new one is found the next time. Returns the copy; throws FileError when it cannot be made.
std::filesystem::path SustituirPlano(const std::filesystem::path& proyecto, const std::filesystem::path& elegido);

} // namespace talvora::gestor
