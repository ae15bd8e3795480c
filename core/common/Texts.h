#pragma once

#include "Errors.h"
#include "TablaTextos.h"

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvora {

// The program's numbered texts: one language table ("Language.sib") and one control language
// table, with one active language index (1-based) for both. Process-wide, like the windows that use it.

// Loads the program's language file and selects language `idioma`; a language index outside the
// table selects the first language. Throws FileError when the file is missing or malformed.
void CargarIdioma(const std::filesystem::path& file, int idioma);
int IdiomaActivo();
// The language index the user chose: key Language of section General of the program's INI file
// (TLV.ini), either the index or the name of one of the languages of `ficheroIdioma`; 1 when missing
// or neither.
int IdiomaConfigurado(const std::filesystem::path& ficheroIni, const std::filesystem::path& ficheroIdioma = {});
std::string NombreIdiomaActivo();
// The names of the languages of the loaded language file, in their order (index 1 first).
std::vector<std::string> IdiomasDisponibles();

// Text `numero` with every "chr(13)" turned into a line break ("\n\r"), the text around it trimmed,
// and each "%s" replaced by the next of `argumentos` in turn.
std::string Mensaje(int numero, std::initializer_list<std::string_view> argumentos = {});
// The text of a numbered failure: its message with its arguments, and its detail after a blank.
std::string TextoMensaje(const NumberedError& error);
// Text `numero` as written (captions).
std::string TextoNumerado(int numero);

struct ElementoNumerado {
    int tag;
    std::string texto;
};
// Texts first..last of the form "<integer>-<text>", tagged with their integer; stops at the first
// empty text; texts of another form are skipped.
std::vector<ElementoNumerado> ListaNumerada(int primero, int ultimo);

// Loads <carpeta>/<control>.sib as the control language table, the control name being the error prefix.
// A missing file leaves no control table loaded (TextoError then reports it); a malformed one throws.
void CargarIdiomaControl(const std::filesystem::path& carpetaControl, const std::string& control);

// The text of error `codigo` of a control ("<control>_ERR_<codigo>") from the control language file
// `fichero`; empty when the table has no such text. nullopt when the file is missing or cannot be read:
// the caller tells the user (message 1018 with the file name).
std::optional<std::string> TextoError(const std::filesystem::path& fichero, int codigo);
// Any named text of the control table (function tree, assistant definitions): "<control><marca><sufijo>".
std::string TextoControl(const std::string& marca, const std::string& sufijo);

} // namespace talvora
