/*
 * Buffers command-stream records in memory and writes them to the file in chunks of about 64 KiB,
 * checked at each record's end and on close. A record is inicio, any number of field writers that
 * each add a leading space, then fin. The errno of the first failure to create, write, flush or
 * close is kept, and cerrar reports it.
 */
#include "escritor_rvp.h"

#include <cerrno>
#include <charconv>

namespace talvora::proc {

namespace {
constexpr std::size_t TAM_VOLCADO = 1 << 16;

// Falls back to EIO when a failing call left errno at 0, so error() is not 0 after a failure.
int errno_o_eio() { return errno != 0 ? errno : EIO; }
} // namespace

EscritorRvp::~EscritorRvp() { cerrar(); }

bool EscritorRvp::crear(const std::string& ruta)
{
    cerrar();
    // Cleared first so that a stale errno is not reported for this open.
    errno = 0;
    fichero_ = std::fopen(ruta.c_str(), "wb");
    error_ = fichero_ ? 0 : errno_o_eio();
    buffer_.clear();
    buffer_.reserve(TAM_VOLCADO + 512);
    return fichero_ != nullptr;
}

void EscritorRvp::volcar()
{
    // Only the first failure's errno is kept. The buffer is dropped even when the write failed.
    if (fichero_ && !buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), fichero_) != buffer_.size() &&
        error_ == 0)
        error_ = errno_o_eio();
    buffer_.clear();
}

bool EscritorRvp::cerrar()
{
    // A writer that is not open still reports an earlier failure.
    if (!fichero_) return error_ == 0;
    volcar();
    if (std::fflush(fichero_) != 0 && error_ == 0) error_ = errno_o_eio();
    if (std::fclose(fichero_) != 0 && error_ == 0) error_ = errno_o_eio();
    fichero_ = nullptr;
    return error_ == 0;
}

void EscritorRvp::inicio(int64_t linea, int codigo)
{
    digitos(linea);
    buffer_.push_back(' ');
    digitos(codigo);
}

void EscritorRvp::entero(int64_t valor)
{
    buffer_.push_back(' ');
    digitos(valor);
}

void EscritorRvp::digitos(int64_t valor)
{
    char tmp[24];
    const auto r = std::to_chars(tmp, tmp + sizeof tmp, valor);
    buffer_.append(tmp, r.ptr);
}

void EscritorRvp::unidades(int64_t valor, int decimales)
{
    buffer_.push_back(' ');
    // The unsigned negation gives the magnitude for every int64_t, including the most negative.
    // Example: -5 with 4 decimals writes " -0.0005", and 123456 with 5 writes " 12.34560".
    uint64_t absoluto = valor < 0 ? 0 - static_cast<uint64_t>(valor) : static_cast<uint64_t>(valor);
    if (valor < 0) buffer_.push_back('-');
    char tmp[24];
    const auto r = std::to_chars(tmp, tmp + sizeof tmp, absoluto / 10000);
    buffer_.append(tmp, r.ptr);
    const auto resto = static_cast<unsigned>(absoluto % 10000);
    const char fraccion[5] = {static_cast<char>('0' + resto / 1000), static_cast<char>('0' + resto / 100 % 10),
                              static_cast<char>('0' + resto / 10 % 10), static_cast<char>('0' + resto % 10), '0'};
    buffer_.push_back('.');
    buffer_.append(fraccion, decimales >= 5 ? 5 : 4);
}

void EscritorRvp::real(double valor, int decimales)
{
    // Locale-independent, unlike printf: the host may run under a decimal-comma locale.
    char tmp[400];
    buffer_.push_back(' ');
    const auto r = std::to_chars(tmp, tmp + sizeof tmp, valor, std::chars_format::fixed, decimales);
    if (r.ec == std::errc())
        buffer_.append(tmp, r.ptr);
    else
        buffer_.append("0");
}

void EscritorRvp::texto(std::string_view t)
{
    buffer_.push_back(' ');
    buffer_.append(t);
}

void EscritorRvp::fin()
{
    buffer_.push_back('\n');
    if (buffer_.size() >= TAM_VOLCADO) volcar();
}

void EscritorRvp::linea_texto(int64_t linea, std::string_view t)
{
    digitos(linea);
    buffer_.push_back(' ');
    buffer_.append(t);
    fin();
}

} // namespace talvora::proc
