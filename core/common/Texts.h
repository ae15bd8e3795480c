#pragma once

#include "TablaTextos.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace talvora {

// The program's numbered texts: one language table ("Language.sib") and one control language
// table, with one active language index (1-based) for both. Process-wide, like the windows that use it.

// Loads the program's language file and selects language `idioma`; a language index outside the
// table selects the first language. Throws FileError when the file is missing or malformed.
void CargarIdioma(const std::filesystem::path& file, int idioma);
int IdiomaActivo();
// The language index the user chose: key Language of section General of the program's INI file
// (TLV.ini), 1 when missing.
int IdiomaConfigurado(const std::filesystem::path& ficheroIni);
std::string NombreIdiomaActivo();

// Text `numero` with every "chr(13)" turned into a line break ("\n\r"), the text around it trimmed.
std::string Mensaje(int numero);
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
// `fichero`. When the file does not exist, message 1018, a blank and the file name are shown through
// the notifier and the text is empty.
std::string TextoError(const std::filesystem::path& fichero, int codigo);
// Any named text of the control table (function tree, assistant definitions): "<control><marca><sufijo>".
std::string TextoControl(const std::string& marca, const std::string& sufijo);

// Where messages that are not an answer to the caller go (the message window in the windowed
// programs); standard error until one is set. An empty function restores that default.
using Avisador = std::function<void(const std::string&)>;
void FijarAvisador(Avisador avisador);
void Avisar(const std::string& texto);

} // namespace talvora
