#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace talvora {

// The project's activity log P.rec: one record per user command and per programming error shown.

// The program-wide log switch (preference LogEnabled).
void FijarRegistroActivo(bool activo);
bool RegistroActivo();

// Appends a command record when `permitido` is set, the switch is on, an item is named and the
// target (project path without extension) is not empty.
void RegistrarAccion(std::string_view titulo, std::string_view ventana, std::string_view item, bool permitido,
                     const std::filesystem::path& destino, std::string_view texto);
// The same with the item's name written whatever it is (an empty name is written empty).
void RegistrarTexto(std::string_view titulo, std::string_view ventana, std::string_view nombre, bool permitido,
                    const std::filesystem::path& destino, std::string_view texto);

// The record line: date "dd/mm/yyyy", time "hh:mm:ss", title, window, item and text joined by ";   ".
std::string LineaRegistro(std::string_view titulo, std::string_view ventana, std::string_view item,
                          std::string_view texto);

// Appends `linea` and CR LF to `destino` + ".rec", creating it when missing; the file is closed after
// every record. Returns false when the log cannot be written (the command goes on regardless).
bool AnadirRegistro(const std::filesystem::path& destino, std::string_view linea);

} // namespace talvora
