/*
 * Reads the work file line by line through a 64 KiB buffer and hands out views into that buffer,
 * not copies. leer refills only when fewer than a full window of bytes remain, so any line of up
 * to LARGO_MAXIMO characters plus CR LF is wholly in memory when it is scanned. base_ plus inicio_
 * is the file offset of the next line; posicion reports it and ir_a accepts it.
 */
#include "lector_lineas.h"

#include <cstring>

namespace talvora::proc {

namespace {
constexpr std::size_t TAM_BUFFER = 1 << 16;
// Content, CR and LF: a longer stretch without a line end is a line that is too long.
constexpr std::size_t VENTANA = LectorLineas::LARGO_MAXIMO + 2;
} // namespace

LectorLineas::~LectorLineas() { cerrar(); }

bool LectorLineas::abrir(const std::string& ruta)
{
    cerrar();
    fichero_ = std::fopen(ruta.c_str(), "rb");
    buffer_.assign(TAM_BUFFER, '\0');
    inicio_ = final_ = 0;
    base_ = 0;
    fin_fichero_ = false;
    return fichero_ != nullptr;
}

void LectorLineas::cerrar()
{
    if (fichero_) std::fclose(fichero_);
    fichero_ = nullptr;
}

void LectorLineas::rellenar()
{
    if (inicio_ > 0) {
        // Unread bytes move to the front so the rest of the buffer can be filled, and base_ grows
        // by the bytes dropped so posicion still gives a file offset.
        std::memmove(buffer_.data(), buffer_.data() + inicio_, final_ - inicio_);
        base_ += static_cast<int64_t>(inicio_);
        final_ -= inicio_;
        inicio_ = 0;
    }
    // Loops because fread may return fewer bytes than asked for; a zero read, at the end of the
    // file or on a read error, marks the end.
    while (!fin_fichero_ && final_ < buffer_.size()) {
        const std::size_t n = std::fread(buffer_.data() + final_, 1, buffer_.size() - final_, fichero_);
        final_ += n;
        if (n == 0) fin_fichero_ = true;
    }
}

LectorLineas::Resultado LectorLineas::leer(std::string_view& linea)
{
    if (!fichero_) return Resultado::FinDatos;
    if (final_ - inicio_ < VENTANA && !fin_fichero_) rellenar();
    if (inicio_ == final_) return Resultado::FinDatos;

    const std::size_t disponible = final_ - inicio_;
    const char* comienzo = buffer_.data() + inicio_;
    const auto* salto =
        static_cast<const char*>(std::memchr(comienzo, '\n', disponible < VENTANA ? disponible : VENTANA));
    std::size_t largo;
    std::size_t consumido;
    if (salto) {
        largo = static_cast<std::size_t>(salto - comienzo);
        consumido = largo + 1;
    } else if (disponible >= VENTANA) {
        return Resultado::Larga;
    } else {
        largo = consumido = disponible; // last line without a line end
    }
    // Only a CR directly before the LF, or at the end of an unterminated last line, is dropped.
    if (largo > 0 && comienzo[largo - 1] == '\r') --largo;
    if (largo > LARGO_MAXIMO) return Resultado::Larga;
    linea = std::string_view(comienzo, largo);
    inicio_ += consumido;
    return Resultado::Linea;
}

bool LectorLineas::ir_a(int64_t posicion)
{
    if (!fichero_) return false;
    // A target still inside the buffered bytes is reached by moving inicio_ alone. Anything else
    // seeks the file and empties the buffer, so the next leer refills from the new offset.
    if (posicion >= base_ && posicion <= base_ + static_cast<int64_t>(final_)) {
        inicio_ = static_cast<std::size_t>(posicion - base_);
        return true;
    }
    if (std::fseek(fichero_, static_cast<long>(posicion), SEEK_SET) != 0) return false;
    base_ = posicion;
    inicio_ = final_ = 0;
    fin_fichero_ = false;
    return true;
}

} // namespace talvora::proc
