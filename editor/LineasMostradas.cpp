/*
 * Turns raw program lines into displayable text and back. The constructor shows each line and
 * files the originals whose shown text holds the mark under that text; Bytes hands those originals
 * out again, each once and in file order.
 */
#include "LineasMostradas.h"

#include <cstdint>
#include <string_view>

namespace talvora::editor {

namespace {

constexpr std::string_view kMarca = "\xEF\xBF\xBD";

// Length of the valid UTF-8 sequence at `i`, 0 when the byte there starts none.
size_t largoUtf8(std::string_view s, size_t i)
{
    const auto c = static_cast<unsigned char>(s[i]);
    size_t largo;
    std::uint32_t punto, minimo;
    if ((c & 0xE0) == 0xC0) {
        largo = 2, punto = c & 0x1Fu, minimo = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        largo = 3, punto = c & 0x0Fu, minimo = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        largo = 4, punto = c & 0x07u, minimo = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid, so each of its bytes becomes a mark on
    // its own.
    if (i + largo > s.size()) return 0;
    for (size_t k = 1; k < largo; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        punto = (punto << 6) | (b & 0x3Fu);
    }
    const bool sustituto = punto >= 0xD800 && punto <= 0xDFFF;
    // Overlong forms fail the minimum: C0 80 decodes to 0, under 0x80, and gives 0. Surrogates and
    // values past 0x10FFFF give 0 too.
    return punto < minimo || punto > 0x10FFFF || sustituto ? 0 : largo;
}

// The tab stays; other bytes below 0x20, carriage return among them, and DEL become the mark.
bool esControl(unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; }

} // namespace

std::string TextoMostrable(const std::string& bytes)
{
    std::string texto;
    texto.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            if (esControl(c))
                texto += kMarca;
            else
                texto += bytes[i];
            ++i;
        } else if (const size_t largo = largoUtf8(bytes, i); largo > 0) {
            texto.append(bytes, i, largo);
            i += largo;
        } else {
            texto += kMarca;
            ++i;
        }
    }
    return texto;
}

LineasMostradas::LineasMostradas(const std::vector<std::string>& lineas)
{
    mostradas_.reserve(lineas.size());
    for (const std::string& linea : lineas) {
        std::string mostrada = TextoMostrable(linea);
        // A line that holds the mark itself is listed too, so that it never takes another line's bytes.
        if (mostrada.find(kMarca) != std::string::npos) originales_[mostrada].push_back(linea);
        mostradas_.push_back(std::move(mostrada));
    }
}

std::vector<std::string> LineasMostradas::Bytes(std::vector<std::string> editadas) const
{
    if (originales_.empty()) return editadas;
    // Counts how many originals of each shown text are handed out; the keys point into
    // originales_, so they stay valid.
    std::map<std::string_view, size_t> usadas;
    for (std::string& linea : editadas) {
        const auto it = originales_.find(linea);
        if (it == originales_.end()) continue;
        size_t& siguiente = usadas[it->first];
        // Once its originals run out, a further identical line is saved as shown, marks and all.
        if (siguiente < it->second.size()) linea = it->second[siguiente++];
    }
    return editadas;
}

} // namespace talvora::editor
