#pragma once

// The numbered texts of the report preview window and of printing.
namespace talvora::txt {

constexpr int TituloPreview = 550600;
constexpr int ContadorPaginas = 550601; // two "%d": the page and the page count
constexpr int PistaAjustarPagina = 550604;
constexpr int PistaAjustarAncho = 550605;
constexpr int PistaAjustarMargenes = 550606;
constexpr int PistaAlejar = 550607;
constexpr int PistaAcercar = 550608;
constexpr int PistaPrimera = 550609;
constexpr int PistaAnterior = 550610;
constexpr int PistaSiguiente = 550611;
constexpr int PistaUltima = 550612;
constexpr int PistaConfigurar = 550613;
constexpr int PistaImprimirInforme = 550614;
constexpr int PistaAbrirInforme = 550615;
constexpr int PistaGuardarInforme = 550616;
constexpr int PistaCerrarPreview = 550617;
constexpr int Imprimiendo = 70; // the printing window's label
constexpr int SinImpresora = 820100;
constexpr int FiltroPdf = 820101;
constexpr int NoSeGuardaInforme = 820102;
constexpr int NoSeImprime = 820103;

} // namespace talvora::txt
