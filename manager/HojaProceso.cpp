/*
 * Reads and writes process sheets as text. Reading accepts UTF-8 as it is, re-encodes any other
 * byte sequence from Latin-1 to UTF-8, and joins the lines with LF. Writing splits the text back
 * into lines, ends each with CR LF and replaces the file atomically.
 */
#include "HojaProceso.h"

#include "common/TextHelpers.h"

namespace talvora::gestor {

namespace fs = std::filesystem;

bool EsHojaPdf(const std::string& fichero) { return upper(fs::path(fichero).extension().string()) == ".PDF"; }

namespace {

bool EsUtf8(const std::string& texto)
{
    size_t i = 0;
    while (i < texto.size()) {
        const auto c = static_cast<unsigned char>(texto[i]);
        // The lead byte gives the count of continuation bytes: 110xxxxx one, 1110xxxx two,
        // 11110xxx three; a stray continuation byte or a byte from 0xF8 up is invalid.
        const int siguen = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // Lead bytes 0xC0 and 0xC1 can only start overlong forms, and a sequence that would run
        // past the end is rejected.
        if (siguen < 0 || (siguen == 1 && c < 0xC2) || i + siguen >= texto.size()) return false;
        for (int k = 1; k <= siguen; ++k)
            if ((static_cast<unsigned char>(texto[i + k]) >> 6) != 0x2) return false;
        i += siguen + 1;
    }
    return true;
}

std::string DeLatin1(const std::string& texto)
{
    std::string utf8;
    for (const char c : texto) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x80) {
            utf8 += c;
        } else {
            // Each byte from 0x80 up becomes two bytes: for example, 0xE9 gives 0xC0|3 = 0xC3,
            // then 0x80|0x29 = 0xA9.
            utf8 += static_cast<char>(0xC0 | (u >> 6));
            utf8 += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return utf8;
}

} // namespace

std::string LeerHojaProceso(const fs::path& fichero)
{
    std::string contenido = readFile(fichero);
    if (!EsUtf8(contenido)) contenido = DeLatin1(contenido);
    std::string texto;
    for (const std::string& linea : splitLines(contenido)) texto += linea + '\n';
    // Drops the LF added after the last line.
    if (!texto.empty()) texto.pop_back();
    return texto;
}

void EscribirHojaProceso(const fs::path& fichero, const std::string& texto)
{
    std::string contenido;
    // Empty text writes an empty file.
    if (!texto.empty())
        for (const std::string& linea : splitLines(texto)) contenido += linea + "\r\n";
    writeFileAtomically(fichero, contenido);
}

} // namespace talvora::gestor
