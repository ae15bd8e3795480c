/*
 * Supplies the captions of the engine's windows. A built-in table gives each key a Spanish and an
 * English text, and a loaded "key=text" file overrides single keys. `load` sets the language from
 * the file's name and refills the overrides, so it must run before `text` gives anything but
 * English built-ins. `text` looks in the loaded texts first, then in the built-in row for the
 * current language, and otherwise returns an empty string. `engineTextKeys` lists the keys from
 * the same table.
 */
#include "EngineTexts.h"

#include "TextFields.h"

#include "common/Errors.h"
#include "common/TextHelpers.h"

namespace talvora::engine {

namespace {

// One row of the built-in table: a key with its Spanish and English text.
struct BuiltIn {
    const char* key;
    const char* spanish;
    const char* english;
};

// Every key the engine's windows use, with its text in both languages.
constexpr BuiltIn kBuiltIn[] = {
    {"ok", "Aceptar", "OK"},
    {"cancel", "Cancelar", "Cancel"},
    {"axes.title", "Ejes", "Axes"},
    {"axes.origin", "Origen de los ejes", "Origin of the axes"},
    {"axes.programZero", "Cero pieza (X0 Y0 Z0)", "Program zero (X0 Y0 Z0)"},
    {"axes.toolChange", "Punto de cambio de herramienta", "Tool-change position"},
    {"axes.length", "Longitud de los ejes", "Axis length"},
    {"light.title", "Luz", "Light"},
    {"light.around", "Dirección (giro)", "Direction (around)"},
    {"light.height", "Altura", "Height"},
    {"light.brightness", "Brillo", "Brightness"},
    {"section.title", "Plano de corte", "Section plane"},
    {"section.view", "Vista", "View"},
    {"section.normal", "Plano perpendicular al eje", "Plane across the axis"},
    {"section.position", "Posición", "Position"},
    {"section.keep", "Material que se conserva", "Material kept"},
    {"section.keepMinus", "Lado negativo", "Negative side"},
    {"section.keepPlus", "Lado positivo", "Positive side"},
    {"inspect.title", "Inspección", "Inspection"},
    {"inspect.hint", "Pulse sobre la pieza en una vista.", "Click on the part in a view."},
    {"inspect.point", "Punto bajo el puntero", "Point under the pointer"},
    {"inspect.none", "No hay material bajo el puntero", "No material under the pointer"},
    {"tools.title", "Colores de las herramientas", "Tool colours"},
    {"tools.tool", "Herramienta", "Tool"},
    {"tools.colour", "Color", "Colour"},
    {"tools.change", "Cambiar...", "Change..."},
    {"tools.none", "El trabajo no tiene herramientas.", "The job has no tools."},
    {"background.title", "Color de fondo", "Background colour"},
    {"errors.title", "Errores del motor", "Engine errors"},
    {"errors.none", "No hay errores.", "No errors so far."},
    {"errors.line", "Línea", "Line"},
    {"errors.rapid", "movimiento rápido contra el material", "rapid move into the stock"},
    {"errors.body", "el cuerpo o el portaherramientas toca el material", "tool body or holder touches the stock"},
    {"errors.fixture", "la herramienta toca un amarre", "tool touches a fixture"},
    {"errors.load", "No se pudo cargar el trabajo", "The job could not be loaded"},
    {"errors.play", "La simulación se detuvo", "The play-back stopped"},
};

// Turns the two-character sequence backslash-n into a line break and a doubled backslash into one
// backslash. Any other backslash, including a final one, is kept as it is. For example, the
// characters a, \, n, b become a, line break, b.
std::string unescaped(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
            out += text[i + 1] == 'n' ? '\n' : '\\';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

// Only the stem counts, so "Español.str" gives the stem "Español", which starts with "Esp" and
// picks Spanish.
TextLanguage languageOfTextFile(const std::filesystem::path& file)
{
    const std::string stem = file.stem().string();
    return istartsWith(stem, "esp") || istartsWith(stem, "spa") ? TextLanguage::Spanish : TextLanguage::English;
}

// The views point into string literals of static storage, so they stay valid for the whole
// program; the keys come in table order.
std::vector<std::string_view> engineTextKeys()
{
    std::vector<std::string_view> keys;
    for (const auto& t : kBuiltIn) keys.push_back(t.key);
    return keys;
}

// The language is set and the old overrides are dropped before the file is even found. A failed
// load therefore still switches the built-in language and leaves only built-in texts.
bool EngineTexts::load(const std::filesystem::path& given)
{
    language_ = languageOfTextFile(given);
    loaded_.clear();
    const auto file = resolveIgnoringCase(given);
    if (!file) return false;
    std::vector<std::string> lines;
    try {
        lines = readLines(*file);
    } catch (const FileError&) {
        return false;
    }
    for (const auto& line : lines) {
        std::string_view view = trimView(line);
        // Blank lines, comment lines and lines without "=" are skipped, not treated as errors.
        if (view.empty() || view.front() == '#') continue;
        const size_t eq = view.find('=');
        if (eq == std::string_view::npos) continue;
        // Key and value are both trimmed and only the value is unescaped. An empty value is not
        // stored, so the built-in text stays in force. A key given twice keeps its last value.
        std::string value = unescaped(trimView(view.substr(eq + 1)));
        if (!value.empty()) loaded_[std::string(trimView(view.substr(0, eq)))] = std::move(value);
    }
    return true;
}

const std::string& EngineTexts::text(std::string_view key) const
{
    // The transparent comparator lets a string_view key be looked up without building a
    // std::string.
    if (auto it = loaded_.find(key); it != loaded_.end()) return it->second;
    // Built once, on the first lookup that misses the loaded texts; function-local static
    // initialisation is thread-safe.
    static const std::map<std::string, std::pair<std::string, std::string>, std::less<>> builtIn = [] {
        std::map<std::string, std::pair<std::string, std::string>, std::less<>> table;
        for (const auto& t : kBuiltIn) table[t.key] = {t.spanish, t.english};
        return table;
    }();
    // An unknown key gets a reference to this static empty string, so the returned reference is
    // always valid.
    static const std::string missing;
    auto it = builtIn.find(key);
    if (it == builtIn.end()) return missing;
    return language_ == TextLanguage::Spanish ? it->second.first : it->second.second;
}

} // namespace talvora::engine
