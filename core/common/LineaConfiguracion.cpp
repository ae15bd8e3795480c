/*
 * Reads and writes the semicolon-separated lines of configuration files. LeerConfiguracion splits
 * each line into its first five trimmed fields and keeps the lines for one application and form.
 * EscribirLineaConfiguracion builds a padded line in the form those reads accept.
 */
#include "LineaConfiguracion.h"

#include "NumberFormat.h"
#include "TextHelpers.h"

namespace talvora {

std::vector<LineaConfiguracion> LeerConfiguracion(std::string_view contenido, std::string_view formulario,
                                                  std::string_view aplicacion)
{
    std::vector<LineaConfiguracion> lineas;
    for (std::string resto : splitLines(contenido)) {
        // Up to five fields are taken off the front of the line, each trimmed, so the sixth field
        // and anything after it are never read.
        std::vector<std::string> campos;
        while (!resto.empty() && campos.size() < 5) campos.push_back(trim(PartirEn(resto, ';')));
        if (campos.size() < 5 || !iequals(campos[0], aplicacion) || !iequals(campos[1], formulario)) continue;
        const std::optional<int> valor = parseInteger(campos[4]);
        if (campos[2].empty() || campos[3].empty() || !valor) continue;
        lineas.push_back({campos[2], campos[3], *valor});
    }
    return lineas;
}

std::vector<LineaConfiguracion> LeerFicheroConfiguracion(const std::filesystem::path& fichero,
                                                         std::string_view formulario, std::string_view aplicacion)
{
    return LeerConfiguracion(readFile(fichero), formulario, aplicacion);
}

std::string EscribirLineaConfiguracion(const LineaConfiguracion& linea, std::string_view formulario,
                                       std::string_view aplicacion)
{
    const std::string valor = std::to_string(linea.valor);
    std::string texto;
    for (std::string_view campo :
         {aplicacion, formulario, std::string_view(linea.componente), std::string_view(linea.propiedad),
          std::string_view(valor), std::string_view("200")}) {
        std::string relleno = std::string(campo) + ";";
        // A field and its ";" are padded when shorter than 20 characters and kept whole when
        // longer. "Talvora" becomes "Talvora;" followed by twelve blanks, and the reader's trim
        // removes that padding again.
        if (relleno.size() < 20) relleno.resize(20, ' ');
        texto += relleno;
    }
    return texto;
}

} // namespace talvora
