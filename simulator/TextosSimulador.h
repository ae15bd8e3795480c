#pragma once

// The numbered texts of the simulation window, in the program's language file.
namespace talvora::simulador::texto {

constexpr int Bloque = 810000;
constexpr int Avance = 810001;
constexpr int Giro = 810002;
constexpr int Herramienta = 810003;
constexpr int FuncionesM = 810004;
constexpr int Movimiento = 810005;
constexpr int Tiempo = 810006;
constexpr int Colisiones = 810007;
constexpr int Linea = 810008;
constexpr int ModosParada = 810009;
constexpr int Ninguno = 810010;
constexpr int CambioHerramienta = 810011;
constexpr int Colision = 810012;
constexpr int ParadaM00 = 810013;
constexpr int ParadaM01 = 810014;
constexpr int PasoAPaso = 810015;
constexpr int Pasos = 810016;
constexpr int Velocidad = 810017;
constexpr int Programa = 810018;
constexpr int ProgresoCalculo = 810019; // blocks calculated: %s, program line %s
constexpr int Progreso = 810020;
constexpr int Posicion = 810021; // the numeric view's columns
constexpr int DesdeOrigen = 810022;
constexpr int LineaTrayectoria = 810023; // a path point's program line: %s
constexpr int TituloColores = 551000;    // the path colours dialog
constexpr int GrupoColores = 551001;
constexpr int ColorReal = 551002;
constexpr int ColorTeorica = 551003;

constexpr int Aceptar = 1;            // the error window's button
constexpr int Cancelar = 2;           // the calculation window's button
constexpr int TituloCalculo = 102150; // the calculation window's caption
constexpr int TextoCalculo = 102151;  // its text, lines split at "\n\r"
constexpr int AbrirEnEditor = 830155; // a program line's command: the editor on that line

} // namespace talvora::simulador::texto
