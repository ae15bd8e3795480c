#pragma once

// The numbered texts of the manager's tool pages, in the program's language file.
namespace talvora::gestor::texto {

constexpr int TituloAbrir = 20; // file dialogs
constexpr int TituloGuardarComo = 22;
constexpr int FicheroNoExiste = 50;     // %s: the file
constexpr int HerramientaRepetida = 52; // number and corrector taken by another tool, or left empty
constexpr int ReemplazarFichero = 57;
constexpr int ReemplazarHerramienta = 60; // %s, %s: number and corrector of a library tool already listed
constexpr int PaginaFresa = 20300;        // the mill page's captions start here
constexpr int DInferiorChaflan = 20316;   // lower diameter of CHAMFER and DOVE
constexpr int DInferiorRadio = 20317;     // of BULL and RADIUS
constexpr int PaginaTorno = 20400;        // the lathe page's captions start here
constexpr int RadioFinal = 20440;
constexpr int CodigoForma = 20441;
constexpr int ParametroTorno1 = 20443; // 20443..20446: the four lathe parameters before a type is chosen
constexpr int ListaTiposFresa = 400600;
constexpr int ListaPortasFresa = 400800;
constexpr int ListaTiposTorno = 400900;
constexpr int FiltrosBiblioteca = 402300;
constexpr int HerramientaNueva = 850200; // the dialog and its two captions
constexpr int EtiquetaHerramienta = 850201;
constexpr int EtiquetaCorrector = 850202;
constexpr int ValoresNoNumericos = 850203;   // %s: the tool, %s: its keys
constexpr int NoEsNumero = 850204;           // %s: the value, %s: the key
constexpr int BibliotecaNoGuardada = 850205; // %s: why
constexpr int BibliotecaNoLeida = 850206;    // %s: why
constexpr int Deshacer = 850207;             // undo the last edit of the tool

} // namespace talvora::gestor::texto
