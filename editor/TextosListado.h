#pragma once

// The numbered texts of the program listing and of its commands.
namespace talvora::editor::texto {

constexpr int EtiquetaPrograma = 20900;      // the program path's caption
constexpr int EtiquetaFecha = 20901;         // the date's caption
constexpr int TituloListado = 24053;         // the listing's title
constexpr int EtiquetaNombreInterno = 24055; // the internal name's caption
constexpr int Previsualizar = 840100;        // the preview command's caption
constexpr int ImprimirListado = 840101;      // the print command's caption

} // namespace talvora::editor::texto
