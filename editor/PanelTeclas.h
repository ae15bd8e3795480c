#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace talvora::editor {

// The function-key panel of entry modes 1 and 2: nine keys, ESC then F1 to F8, in two sets.
enum class JuegoTeclas { Principal, Edicion };

struct TeclaPanel {
    std::string accion; // the command the key runs; empty for a blank key
    int titulo;         // caption and hint, by message number (0 for a blank key)
    int pista;
};

constexpr int kTeclasPanel = 9;

// The keys of set `juego`, ESC first.
const std::array<TeclaPanel, kTeclasPanel>& TeclasPanel(JuegoTeclas juego);

// The set shown after command `accion` ran with set `juego` shown: the set switches choose theirs, and
// the commands that change the text or its frame bring the main set back.
JuegoTeclas JuegoTrasOrden(JuegoTeclas juego, std::string_view accion);

// The key sequence of a command in entry mode `modoEntrada`: with the panel shown, ESC and F1 to F8
// belong to the panel, so a command keeps no such key of its own.
std::string AtajoEnModo(const std::string& atajo, int modoEntrada);

// The caption before the title for entry mode `modoEntrada`, from the numbered texts `numerado`.
std::string PrefijoTitulo(int modoEntrada, const std::function<std::string(int)>& numerado);

// The launcher's display name as the panel's status bar shows it: without its extension, in lower case.
std::string TextoNombreMostrado(const std::string& nombre);

} // namespace talvora::editor
