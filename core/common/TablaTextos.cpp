/*
 * Parses a tab-separated language table into a map from keys to texts. Leer splits the content
 * into lines, takes the language list from the header, and stores each later line's unescaped
 * texts under its key; texto then picks one language by its 1-based index.
 */
#include "TablaTextos.h"

#include "Errors.h"
#include "TextHelpers.h"

#include <cstdio>

namespace talvora {

namespace {

std::string unescape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash as the last character has nothing to escape and is kept.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        switch (text[++i]) {
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case '\\': out += '\\'; break;
        default: // an unknown escape is kept as written
            out += '\\';
            out += text[i];
        }
    }
    return out;
}

std::vector<std::string> splitTabs(std::string_view line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        // A line always yields at least one field, and a trailing tab yields an empty last one, so
        // a key followed by a tab gives the key and one empty text.
        fields.emplace_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

} // namespace

TablaTextos TablaTextos::Cargar(const std::filesystem::path& file) { return Leer(readFile(file), file); }

TablaTextos TablaTextos::Leer(std::string_view content, const std::filesystem::path& origin)
{
    TablaTextos table;
    bool header = true;
    size_t pos = 0;
    while (pos < content.size()) {
        size_t end = content.find('\n', pos);
        std::string_view line = content.substr(pos, end == std::string_view::npos ? end : end - pos);
        pos = end == std::string_view::npos ? content.size() : end + 1;
        // CRLF files are accepted by cutting the carriage return.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (header) {
            if (line.size() >= 3 && static_cast<unsigned char>(line[0]) == 0xEF) line.remove_prefix(3); // BOM
            std::vector<std::string> fields = splitTabs(line);
            // splitTabs never returns an empty vector, so fields[0] always exists; a header with
            // no language after #sib is refused.
            if (fields[0] != "#sib" || fields.size() < 2)
                throw FileError(origin, "Not a language table (first line must be #sib and the languages)");
            table.idiomas_.assign(fields.begin() + 1, fields.end());
            header = false;
            continue;
        }
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields = splitTabs(line);
        std::vector<std::string> texts;
        // Columns beyond the declared languages are dropped. A line with fewer columns stores
        // fewer texts, and texto returns empty for the missing ones.
        for (size_t i = 1; i < fields.size() && i <= table.idiomas_.size(); ++i) texts.push_back(unescape(fields[i]));
        // A repeated key replaces the texts of the earlier line.
        table.textos_[fields[0]] = std::move(texts);
    }
    // Still being in the header state means no line at all was read.
    if (header) throw FileError(origin, "Not a language table (empty file)");
    return table;
}

std::string TablaTextos::texto(const std::string& key, int idioma) const
{
    auto found = textos_.find(key);
    if (found == textos_.end() || idioma < 1 || static_cast<size_t>(idioma) > found->second.size()) return {};
    return found->second[static_cast<size_t>(idioma) - 1];
}

std::vector<std::string> TablaTextos::claves() const
{
    std::vector<std::string> keys;
    keys.reserve(textos_.size());
    // The order follows the hash map and is unspecified.
    for (const auto& [key, texts] : textos_) keys.push_back(key);
    return keys;
}

std::string ClaveNumerada(int numero)
{
    char key[16];
    // Numbers are zero-padded to six digits; longer ones print in full, as 1234567 does.
    std::snprintf(key, sizeof key, "%06d", numero);
    return key;
}

} // namespace talvora
