#pragma once

// The numbered texts of the programming assistant, in the program's language file.
namespace talvora::editor::texto {

constexpr int SinAsistente = 2002;      // there is no assistant for the function %s
constexpr int FaltaObligatorio = 2010;  // the required value %s is missing
constexpr int TituloAsistente = 600100; // caption until the mode's own is set
constexpr int Descripcion = 600101;     // section headings
constexpr int Formato = 600102;
constexpr int Parametros = 600103;
constexpr int Notas = 600104;
constexpr int MasInformacion = 600105;      // button
constexpr int Ayuda = 6;                    // button
constexpr int SoloPositivo = 840000;        // %s takes positive values only
constexpr int DemasiadosEnteros = 840001;   // %s takes at most %s digits before the decimal point
constexpr int DemasiadosDecimales = 840002; // %s takes at most %s digits after the decimal point
constexpr int NoNumerico = 840003;          // %s is not a number
constexpr int LlamadaIlegible = 840004;     // the call could not be read: the default values are shown
constexpr int Modo = 840005;                // the mode list's label

} // namespace talvora::editor::texto
