/*
 * Turns a project into CRLF text of ini-style sections, with companion files and a machine file
 * beside it. Cargar reads each part either from the path or from one parsed IniFile, then lets
 * lib/general.mch override the machine parameters and start values. Guardar writes the project
 * text, copies the companion files and mirrors the machine data into the project's machine file,
 * unless that file lies in the program folder.
 */
#include "TPRJ.h"

#include "SetupFile.h"

#include "common/Errors.h"
#include "common/IniFile.h"
#include "common/NumberFormat.h"
#include "common/Paths.h"
#include "common/TextHelpers.h"

#include <system_error>

namespace talvora {

namespace fs = std::filesystem;

namespace {

// The machine models shipped with the program are templates: the installed program folder is read-only,
// and a project that started from one must not change it for every other project.
bool EnCarpetaPrograma(const fs::path& fichero)
{
    std::error_code error;
    // lexically_relative gives an empty path when no relative path exists, such as on another
    // root, and one starting with ".." for a file outside the folder; both count as outside, as
    // does an error.
    const fs::path dentro =
        fs::weakly_canonical(fichero, error).lexically_relative(fs::weakly_canonical(programFolder(), error));
    return !error && !dentro.empty() && *dentro.begin() != "..";
}

void appendSection(std::string& text, const std::string& header, const std::vector<std::string>& lines)
{
    text += header + "\r\n";
    for (const auto& line : lines) text += line + "\r\n";
}

fs::path generalMachineFile() { return programFolder() / "lib" / "general.mch"; }

} // namespace

bool EsTextoProyecto(std::string_view contenido)
{
    // Any control byte other than tab, CR or LF rejects the text before the header search, so a
    // binary file fails even when it contains the header.
    for (const unsigned char c : contenido)
        if (c < 0x20 && c != '\t' && c != '\r' && c != '\n') return false;
    for (size_t start = 0; start < contenido.size();) {
        size_t end = contenido.find('\n', start);
        // The header may be on any line, and a last line without a line end is checked too.
        if (end == std::string_view::npos) end = contenido.size();
        if (iequals(trim(contenido.substr(start, end - start)), "[MAQUINA]")) return true;
        start = end + 1;
    }
    return false;
}

void TPRJ::Cargar(const fs::path& path)
{
    // Returns before anything is read, so the object keeps its earlier contents.
    if (!fs::exists(path)) return;
    const IniFile ini = IniFile::load(path);
    // Plano, Proceso, ISO, Tools and Notas read the file by path themselves; the other parts share
    // the one parsed IniFile.
    Plano.Leer(path);
    Proceso.Leer(path);
    ISO.Leer(path);
    Maquina.Leer(ini);
    Bruto.Leer(ini);
    Tools.Leer(path);
    Origen.Leer(ini);
    Notas.Leer(path);
    General.Leer(ini);

    // These reads come after the project's own, so the machine parameters and start values end up
    // as the general file gives them.
    const fs::path general = generalMachineFile();
    if (fs::exists(general)) {
        const IniFile generalIni = IniFile::load(general);
        Maquina.LeerParametros(generalIni);
        General.Leer(generalIni);
    }
}

std::string TPRJ::Texto() const
{
    std::string text;
    appendSection(text, "[MAQUINA]", Maquina.Lineas());
    appendSection(text, "[BRUTO]", Bruto.Lineas());
    appendSection(text, "[TOOLS]", Tools.Lineas);
    appendSection(text, "[ORIGEN]", Origen.Lineas());
    appendSection(text, "[NOTAS]", Notas.Lineas);
    appendSection(text, "[General]", General.Lineas());
    return text;
}

std::string TPRJ::TextoMaquina() const
{
    std::string text;
    appendSection(text, "[MAQUINA]", Maquina.Lineas());
    appendSection(text, "[General]", General.Lineas());
    return text;
}

void TPRJ::Guardar(const fs::path& path)
{
    // The new text replaces the old file in one step, so a failed save keeps the user's project.
    writeFileAtomically(path, Texto());
    Plano.Copiar(path);
    Proceso.Copiar(path);
    ISO.Copiar(path);
    // Only an existing regular file outside the program folder is overwritten, so a machine
    // template shipped with the program stays as it is.
    if (!Maquina.Maquina.empty() && fs::is_regular_file(Maquina.Maquina) && !EnCarpetaPrograma(Maquina.Maquina))
        writeFileAtomically(Maquina.Maquina, TextoMaquina());
}

// Cargar applies this file over every project it loads.
void TPRJ::GuardarMaquinaGeneral() const { writeFileAtomically(generalMachineFile(), TextoMaquina()); }

void TPRJ::EscribirSetup(const fs::path& path)
{
    writeFileAtomically(withExtension(path, ".stp"), TextoSetup(*this, programFolder()));
}

void TPRJ::LeerColoresSetup(const fs::path& path)
{
    const fs::path setup = withExtension(path, ".stp");
    // A scratch TTools holds the set-up lines, so the project's own tool lines change only through
    // PonerColor, which skips tools the project lacks.
    if (!fs::exists(setup)) throw FileError(setup, "File not found");
    TTools scratch;
    scratch.Leer(setup);
    for (const auto& line : scratch.Lineas) {
        // For example, Tool=T5.3 gives tool 5, corrector 3; a missing color token sets colour 0.
        const auto [tool, corrector] = TTools::NumeroYCorrector(TTools::ValorToken(line, "Tool"));
        const int color = parseInteger(TTools::ValorToken(line, "color")).value_or(0);
        Tools.PonerColor(tool, corrector, color);
    }
}

} // namespace talvora
