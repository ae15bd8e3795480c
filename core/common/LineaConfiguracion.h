#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace talvora {

// The application title that the configuration files name in their first field.
inline constexpr std::string_view kAplicacionConfiguracion = "Talvora";

// One line of a configuration (permission) file: "application; form; component; property; value; 200".
struct LineaConfiguracion {
    std::string componente;
    std::string propiedad;
    int valor = 0;
    bool operator==(const LineaConfiguracion&) const = default;
};

// The lines of `contenido` for form `formulario` of application `aplicacion`, in file order. Fields are
// trimmed; application and form are compared without regard to case. A line with fewer than five fields,
// an empty component or property, or a value that is not a whole number is skipped.
std::vector<LineaConfiguracion> LeerConfiguracion(std::string_view contenido, std::string_view formulario,
                                                  std::string_view aplicacion = kAplicacionConfiguracion);
// The same read from a file; throws FileError when it cannot be read.
std::vector<LineaConfiguracion> LeerFicheroConfiguracion(const std::filesystem::path& fichero,
                                                         std::string_view formulario,
                                                         std::string_view aplicacion = kAplicacionConfiguracion);

// The text of one line as the configuration files hold it: each of the six fields followed by ";" and
// padded with blanks to 20 characters, without a line end.
std::string EscribirLineaConfiguracion(const LineaConfiguracion& linea, std::string_view formulario,
                                       std::string_view aplicacion = kAplicacionConfiguracion);

} // namespace talvora
