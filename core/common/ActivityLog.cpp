/*
 * Builds the activity log's record lines and appends them to the project's ".rec" file. Records go
 * through a program-wide switch held in an atomic flag. RegistrarAccion drops records with no item
 * and then hands over to RegistrarTexto. RegistrarTexto checks the caller's permission, the switch
 * and the target, then builds the line with LineaRegistro and passes it to AnadirRegistro.
 */
#include "ActivityLog.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace talvora {

namespace {

// The switch is off until FijarRegistroActivo turns it on; it is atomic so any thread can read or
// set it.
std::atomic<bool> logEnabled{false};

constexpr std::string_view separator = ";   ";

} // namespace

void FijarRegistroActivo(bool activo) { logEnabled = activo; }

bool RegistroActivo() { return logEnabled; }

std::string LineaRegistro(std::string_view titulo, std::string_view ventana, std::string_view item,
                          std::string_view texto)
{
    // localtime_r writes into this call's own struct, so concurrent records do not share a buffer.
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    // The date and time are joined by the same ";   " as the fields, so the time reads as a field
    // of its own.
    std::strftime(stamp, sizeof stamp, "%d/%m/%Y;   %H:%M:%S", &local);
    std::string line = stamp;
    for (std::string_view field : {titulo, ventana, item}) {
        line += separator;
        line += field;
    }
    line += separator;
    line += texto;
    return line;
}

void RegistrarAccion(std::string_view titulo, std::string_view ventana, std::string_view item, bool permitido,
                     const std::filesystem::path& destino, std::string_view texto)
{
    // An empty item means no record here; RegistrarTexto alone writes empty names.
    if (item.empty()) return;
    RegistrarTexto(titulo, ventana, item, permitido, destino, texto);
}

void RegistrarTexto(std::string_view titulo, std::string_view ventana, std::string_view nombre, bool permitido,
                    const std::filesystem::path& destino, std::string_view texto)
{
    // The file is opened only when the permission, the switch and a non-empty target all hold.
    if (!permitido || !RegistroActivo() || destino.empty()) return;
    AnadirRegistro(destino, LineaRegistro(titulo, ventana, nombre, texto));
}

bool AnadirRegistro(const std::filesystem::path& destino, std::string_view linea)
{
    std::filesystem::path file = destino;
    file += ".rec";
    // "ab" appends, creating the file when missing; binary mode writes the CR LF exactly as given.
    std::FILE* out = std::fopen(file.c_str(), "ab");
    if (!out) return false;
    bool written = std::fwrite(linea.data(), 1, linea.size(), out) == linea.size() && std::fputs("\r\n", out) >= 0;
    // The file is closed even after a failed write, and a failed close also returns false.
    return std::fclose(out) == 0 && written;
}

} // namespace talvora
