/*
 * Keeps the project's tool lines as raw text and finds, reads and edits tokens in them. Leer takes
 * the [TOOLS] lines from a file. BuscarHerramienta finds a tool by number and corrector, and
 * LineaHerramienta and PonerColor build on it; PonerColor rewrites only the color token of the
 * line it finds.
 */
#include "TTools.h"

#include "common/NumberFormat.h"
#include "common/TextHelpers.h"

namespace talvora {

void TTools::Leer(const std::filesystem::path& file)
{
    Lineas.clear();
    const auto lines = readLines(file);
    size_t i = 0;
    while (i < lines.size() && !iequals(trim(lines[i]), "[TOOLS]")) ++i;
    for (++i; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // Empty lines inside the section are skipped and do not end it.
        if (line.empty()) continue;
        // The Default_Tool test ignores case, so "default_tool=1" also stops the read.
        if (line.front() == '[' || upper(line.substr(0, 12)) == "DEFAULT_TOOL") break;
        Lineas.push_back(line);
    }
}

void TTools::Escribir(const std::filesystem::path& file) const { AnadirSeccion(file, "[TOOLS]", Lineas); }

std::string TTools::ValorToken(const std::string& line, std::string_view key)
{
    const std::string wanted = upper(key);
    for (std::string token : Trocear(line, ' ')) {
        // PartirEn leaves the text after the first '=' in token, which is returned; keys match
        // regardless of case, and a missing key gives "".
        if (upper(PartirEn(token, '=')) == wanted) return token;
    }
    return "";
}

std::pair<int, int> TTools::NumeroYCorrector(std::string toolText)
{
    // The 'T' is cut only when present, so "5.3" and "T5.3" both give 5 and 3.
    if (toolText.find('T') != std::string::npos) PartirEn(toolText, 'T');
    const std::string number = PartirEn(toolText, '.');
    const std::string corrector = PartirEn(toolText, ':'); // the name may go on with ":" and a description
    return {parseInteger(number).value_or(-1), parseInteger(corrector).value_or(-1)};
}

int TTools::BuscarHerramienta(int tool, int corrector) const
{
    for (size_t i = 0; i < Lineas.size(); ++i) {
        const std::string& line = Lineas[i];
        std::string numberText = ValorToken(line, "_NumHta");
        std::string correctorText = ValorToken(line, "_Corrector");
        std::pair<int, int> found{parseInteger(numberText).value_or(-1), parseInteger(correctorText).value_or(-1)};
        // Only lines without _NumHta fall back to the Tool token; a line with _NumHta but no
        // _Corrector compares as corrector -1.
        if (numberText.empty()) found = NumeroYCorrector(ValorToken(line, "Tool"));
        if (found.first == tool && found.second == corrector) return static_cast<int>(i);
    }
    return -1;
}

std::string TTools::LineaHerramienta(int tool, int corrector) const
{
    const int index = BuscarHerramienta(tool, corrector);
    return index < 0 ? std::string() : Lineas[static_cast<size_t>(index)];
}

void TTools::PonerColor(int tool, int corrector, int color)
{
    const int index = BuscarHerramienta(tool, corrector);
    if (index < 0) return;
    std::string& line = Lineas[static_cast<size_t>(index)];
    std::string after = line;
    const std::string before = PartirEnTexto(after, "color=");
    if (before.size() == line.size()) { // no colour token yet
        line += "color=" + std::to_string(color);
        return;
    }
    // Drops the old value up to its blank: "A=1 color=5 B=2" with colour 9 becomes "A=1 color=9
    // B=2".
    PartirEn(after, ' ');
    // Tokens after the colour keep their separating blank; a final colour token keeps none.
    line = before + "color=" + std::to_string(color) + (after.empty() ? "" : " " + after);
}

} // namespace talvora
