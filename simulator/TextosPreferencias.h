/*
 * Names the text numbers of the preferences dialog; the language coverage test reads each of these
 * constants and expects a text for it in every language.
 */
#pragma once

// The numbered texts of the preferences dialog.
namespace talvora::pref {

// The numbers run from 820002 to 820017 without a gap.
constexpr int Titulo = 820002;
constexpr int AutoArranque = 820003;
constexpr int AutoEditor = 820004;
constexpr int Simulacion = 820005;
constexpr int LogEnabled = 820006;
constexpr int Carpetas = 820007;
constexpr int Proyectos = 820008;
constexpr int ISO = 820009;
constexpr int Librerias = 820010;
constexpr int Plantillas = 820011;
constexpr int Correo = 820012;
constexpr int SMTP = 820013;
constexpr int FROM = 820014;
constexpr int Idioma = 820015;
constexpr int ElegirCarpeta = 820016;
constexpr int Arranque = 820017;

} // namespace talvora::pref
