/*
 * Reads the lines under the [NOTAS] header, up to the next line starting with '[', and writes them
 * back through AnadirSeccion; a missing file or a missing header leaves no lines.
 */
#include "TNotas.h"

#include "common/TextHelpers.h"

namespace talvora {

void TNotas::Leer(const std::filesystem::path& file)
{
    Lineas.clear();
    if (!std::filesystem::exists(file)) return;
    const auto lines = readLines(file);
    size_t i = 0;
    while (i < lines.size() && !iequals(trim(lines[i]), "[NOTAS]")) ++i;
    for (++i; i < lines.size(); ++i) {
        if (!lines[i].empty() && lines[i].front() == '[') break;
        Lineas.push_back(lines[i]);
    }
    // A trailing empty line is dropped only when the section runs to the end of the file.
    if (i == lines.size() && !Lineas.empty() && Lineas.back().empty()) Lineas.pop_back();
}

void TNotas::Escribir(const std::filesystem::path& file) const { AnadirSeccion(file, "[NOTAS]", Lineas); }

} // namespace talvora
