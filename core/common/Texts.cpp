/*
 * Keeps one process-wide language state behind a single mutex: the program's text table, the
 * active 1-based language index, and an optional control table with its file and key prefix.
 * CargarIdioma and CargarIdiomaControl read their files before taking the lock, so file I/O never
 * holds the mutex and a load that throws leaves the state untouched. Every lookup copies its
 * result out under the lock. Mensaje and TextoMensaje fill "%s" placeholders in a looked-up text.
 * TextoError answers from the loaded control table when it came from the same file, and otherwise
 * loads that file's table in its place first.
 */
#include "Texts.h"

#include "IniFile.h"
#include "NumberFormat.h"
#include "Paths.h"
#include "TextHelpers.h"

#include <mutex>
#include <optional>

namespace talvora {

namespace {

// `file` lets TextoError tell whether a request concerns the table already loaded; `prefix` is the
// control name put in front of every key looked up in `table`.
struct ControlLanguage {
    std::filesystem::path file;
    std::string prefix;
    TablaTextos table;
};

// The one mutex guards all three fields; `language` indexes both tables and stays 1 until
// CargarIdioma runs.
struct LanguageState {
    std::mutex mutex;
    TablaTextos program;
    int language = 1;
    std::optional<ControlLanguage> control;
};

// A function-local static, built on first use; C++11 makes that first construction thread-safe.
LanguageState& state()
{
    static LanguageState s;
    return s;
}

// Returns a copy made under the lock, so the caller holds no reference into a table that a later
// load may replace.
std::string lookup(int numero)
{
    LanguageState& s = state();
    std::lock_guard lock(s.mutex);
    return s.program.texto(ClaveNumerada(numero), s.language);
}

// Each "%s" of `text` replaced by the next argument; an argument's own "%s" stays as it is.
template <typename Arguments>
std::string fillPlaceholders(std::string text, const Arguments& arguments)
{
    // `at` moves past each inserted argument, so a "%s" inside an argument is never replaced.
    // Example: "a %s b %s" with {"%s", "x"} gives "a %s b x". Arguments beyond the last "%s" are
    // ignored, and a "%s" left without an argument stays in the text.
    size_t at = 0;
    for (std::string_view argument : arguments) {
        at = text.find("%s", at);
        if (at == std::string::npos) break;
        text.replace(at, 2, argument);
        at += argument.size();
    }
    return text;
}

bool samePath(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code ec;
    // equivalent() fails when either path is missing, and the error code absorbs that failure;
    // plain path equality is the fallback.
    return std::filesystem::equivalent(a, b, ec) || a == b;
}

} // namespace

void CargarIdioma(const std::filesystem::path& file, int idioma)
{
    TablaTextos table = TablaTextos::Cargar(file);
    LanguageState& s = state();
    std::lock_guard lock(s.mutex);
    // Example: a table with 3 languages and idioma 5 (or 0) selects 1. The table is moved in only
    // after the bounds check, under the same lock.
    s.language = idioma >= 1 && static_cast<size_t>(idioma) <= table.idiomas().size() ? idioma : 1;
    s.program = std::move(table);
}

int IdiomaActivo()
{
    std::lock_guard lock(state().mutex);
    return state().language;
}

int IdiomaConfigurado(const std::filesystem::path& ficheroIni, const std::filesystem::path& ficheroIdioma)
{
    // A missing key reads as "", which neither parses as a number nor matches a name, so it yields
    // 1.
    const std::string valor = trim(IniFile::load(ficheroIni).readString("General", "Language", ""));
    // A numeric value is returned without a range check; CargarIdioma brings an out-of-range index
    // back to 1.
    if (const std::optional<int> indice = parseInteger(valor)) return *indice;
    // The preferences write the language's name.
    if (valor.empty() || ficheroIdioma.empty()) return 1;
    // Names match without regard to case, and the index returned is 1-based. A language file that
    // cannot be read falls through to 1.
    try {
        const std::vector<std::string> nombres = TablaTextos::Cargar(ficheroIdioma).idiomas();
        for (size_t i = 0; i < nombres.size(); ++i)
            if (iequals(nombres[i], valor)) return static_cast<int>(i) + 1;
    } catch (const FileError&) {
    }
    return 1;
}

std::vector<std::string> IdiomasDisponibles()
{
    LanguageState& s = state();
    std::lock_guard lock(s.mutex);
    return s.program.idiomas();
}

std::string NombreIdiomaActivo()
{
    LanguageState& s = state();
    std::lock_guard lock(s.mutex);
    const auto& names = s.program.idiomas();
    // With no table loaded the name list is empty, and the default index 1 then gives an empty
    // name.
    return static_cast<size_t>(s.language) <= names.size() ? names[static_cast<size_t>(s.language) - 1] : std::string();
}

std::string Mensaje(int numero, std::initializer_list<std::string_view> argumentos)
{
    // Placeholders are filled first, so a "chr(13)" inside an argument also becomes a line break.
    std::string text = fillPlaceholders(lookup(numero), argumentos);
    constexpr std::string_view marker = "chr(13)";
    // A text without the marker comes back untrimmed.
    if (text.find(marker) == std::string::npos) return text;
    std::string out;
    for (size_t start = 0;;) {
        size_t at = text.find(marker, start);
        // Passing npos as the length takes the rest of the text. Example: "One chr(13) two" gives
        // "One\n\rtwo".
        out += trim(std::string_view(text).substr(start, at == std::string::npos ? at : at - start));
        if (at == std::string::npos) break;
        out += "\n\r";
        start = at + marker.size();
    }
    return out;
}

std::string TextoMensaje(const NumberedError& error)
{
    // Unlike Mensaje, "chr(13)" is left as it is here.
    const std::string text = fillPlaceholders(lookup(error.number()), error.arguments());
    return error.detail().empty() ? text : text + " " + error.detail();
}

std::string TextoNumerado(int numero) { return lookup(numero); }

std::vector<ElementoNumerado> ListaNumerada(int primero, int ultimo)
{
    std::vector<ElementoNumerado> list;
    for (int n = primero; n <= ultimo; ++n) {
        std::string text = lookup(n);
        // An empty text ends the list, while a text that merely fails to parse only skips its
        // number.
        if (text.empty()) break;
        size_t dash = text.find('-');
        if (dash == 0 || dash == std::string::npos) continue;
        std::string number = trim(std::string_view(text).substr(0, dash));
        if (number.empty()) continue;
        size_t digits = number[0] == '-' || number[0] == '+' ? 1 : 0;
        // Needs at least one digit after an optional sign, and digits only. Example: "12-Steel"
        // gives {12, "Steel"}; "x-y" is skipped.
        if (digits == number.size() || number.find_first_not_of("0123456789", digits) != std::string::npos) continue;
        try {
            // The text after the dash is kept untrimmed; a number too large for int skips the
            // entry.
            list.push_back({std::stoi(number), text.substr(dash + 1)});
        } catch (const std::out_of_range&) {
        }
    }
    return list;
}

void CargarIdiomaControl(const std::filesystem::path& carpetaControl, const std::string& control)
{
    std::filesystem::path file = resolveCaseInsensitive(carpetaControl / (control + ".sib"));
    std::optional<ControlLanguage> loaded;
    // A missing file clears any earlier control table. A malformed one throws before the
    // assignment, which leaves the earlier table in place.
    if (std::filesystem::exists(file)) loaded = ControlLanguage{file, control, TablaTextos::Cargar(file)};
    LanguageState& s = state();
    std::lock_guard lock(s.mutex);
    s.control = std::move(loaded);
}

std::optional<std::string> TextoError(const std::filesystem::path& nombre, int codigo)
{
    const std::filesystem::path fichero = resolveCaseInsensitive(nombre);
    if (!std::filesystem::exists(fichero)) return std::nullopt;
    LanguageState& s = state();
    {
        std::lock_guard lock(s.mutex);
        // The lock is released before CargarIdiomaControl runs, because that function takes the
        // same non-recursive mutex.
        if (s.control && samePath(s.control->file, fichero))
            return s.control->table.texto(s.control->prefix + "_ERR_" + std::to_string(codigo), s.language);
    }
    // Another control's file: its name is the file's name without ".sib".
    try {
        // Replaces the current control table, so later TextoControl calls read this file's texts.
        CargarIdiomaControl(fichero.parent_path(), fichero.stem().string());
    } catch (const std::exception&) {
        return std::nullopt;
    }
    std::lock_guard lock(s.mutex);
    // Checked again under the lock, because the load may have found no file.
    if (!s.control) return std::nullopt;
    return s.control->table.texto(s.control->prefix + "_ERR_" + std::to_string(codigo), s.language);
}

std::string TextoControl(const std::string& marca, const std::string& sufijo)
{
    LanguageState& s = state();
    std::lock_guard lock(s.mutex);
    // With no control table loaded, every key gives an empty text.
    return s.control ? s.control->table.texto(s.control->prefix + marca + sufijo, s.language) : std::string();
}

} // namespace talvora
