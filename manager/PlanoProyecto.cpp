/*
 * Helpers for the part's drawing: its kind by file extension, the fitted and centred area of a
 * picture in a box, and the replacement of a project's drawing by a chosen file. SustituirPlano
 * copies through a temporary file and then removes the project's other drawings so only the new
 * one is left.
 */
#include "PlanoProyecto.h"

#include "common/Errors.h"
#include "common/Paths.h"
#include "common/TextHelpers.h"
#include "project/CompanionFiles.h"

#include <algorithm>
#include <cmath>

namespace talvora::gestor {

namespace fs = std::filesystem;

FormatoPlano FormatoDePlano(const fs::path& fichero)
{
    // Compared in upper case, so "plano.Png" is an image.
    const std::string extension = upper(fichero.extension().string());
    if (extension == ".WMF") return FormatoPlano::Metarchivo;
    if (extension == ".SVG") return FormatoPlano::Svg;
    for (const char* imagen : {".BMP", ".JPG", ".JPEG", ".GIF", ".PNG"})
        if (extension == imagen) return FormatoPlano::Imagen;
    // A file with no extension, or any other one, is not a drawing.
    return FormatoPlano::Ninguno;
}

AreaPlano AjustarPlano(int anchoImagen, int altoImagen, int anchoCaja, int altoCaja)
{
    if (anchoImagen <= 0 || altoImagen <= 0 || anchoCaja <= 0 || altoCaja <= 0) return {};
    // The smaller ratio wins: 800 by 600 in a 400 by 400 box gives min(0.667, 0.5) = 0.5, so 400
    // by 300 at (0, 50).
    const double escala = std::min(double(altoCaja) / altoImagen, double(anchoCaja) / anchoImagen);
    AreaPlano area;
    // At least one pixel each way, however small the scale.
    area.ancho = std::max(1, int(std::lround(anchoImagen * escala)));
    area.alto = std::max(1, int(std::lround(altoImagen * escala)));
    area.x = (anchoCaja - area.ancho) / 2;
    area.y = (altoCaja - area.alto) / 2;
    return area;
}

fs::path SustituirPlano(const fs::path& proyecto, const fs::path& elegido)
{
    std::string extension = fs::path(elegido).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // One form for JPEG, so the copy's name does not depend on how the chosen file spells it.
    if (extension == ".jpeg") extension = ".jpg";
    const fs::path copia = withExtension(proyecto, extension);
    std::error_code error;
    // Choosing the file that already is the project's drawing copies nothing.
    if (!fs::exists(copia, error) || !fs::equivalent(elegido, copia, error)) {
        // Through a file beside it, so that a failed copy never leaves half a drawing.
        const fs::path parcial = fs::path(copia).concat(".new");
        // A failed copy throws FileError naming the copy.
        if (!fs::copy_file(elegido, parcial, fs::copy_options::overwrite_existing, error) || error)
            throw FileError(copia, "Cannot copy " + elegido.string() + " (" + error.message() + ")");
        // The rename puts the whole copy in place in one step.
        fs::rename(parcial, copia, error);
        if (error) {
            // The partial file is removed before throwing.
            fs::remove(parcial, error);
            throw FileError(copia, "Cannot copy " + elegido.string());
        }
    }
    // The drawing is found by name in a fixed order: any other one of the project would hide the new one.
    const std::string base = upper(proyecto.stem().string());
    // A project path without a folder is looked for in the current one.
    const fs::path carpeta = proyecto.parent_path().empty() ? fs::path(".") : proyecto.parent_path();
    for (const auto& entrada : fs::directory_iterator(carpeta, error)) {
        const fs::path& f = entrada.path();
        // Only files with the project's stem, in any case, other than the new copy.
        if (upper(f.stem().string()) != base || f.filename() == copia.filename()) continue;
        const bool esPlano = std::any_of(kExtensionesPlano.begin(), kExtensionesPlano.end(),
                                         [&](const char* e) { return iequals(f.extension().string(), e); });
        std::error_code ignorado;
        // A file that cannot be removed is left; the new copy is already in place.
        if (esPlano) fs::remove(f, ignorado);
    }
    return copia;
}

} // namespace talvora::gestor
