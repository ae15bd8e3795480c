#pragma once

// The numbered texts of the manager's machine page, in the program's language file.
namespace talvora::gestor::texto {

constexpr int CambiarClase = 56;      // the machine type moves between mill and lathe: go on?
constexpr int TituloMaquina = 20100;  // page caption; the page's captions follow
constexpr int EtiquetaModelo = 20101; // the machine-model file
constexpr int CargarModelo = 20102;
constexpr int GuardarModelo = 20103;
constexpr int EtiquetaTipo = 20104;
constexpr int EtiquetaControl = 20105;
constexpr int EtiquetaUnidades = 20106;
constexpr int TituloRecorrido = 20107; // the five inner pages, 20107 to 20111
constexpr int Minimo = 20112;          // travel page rows
constexpr int Maximo = 20113;
constexpr int CeroMaquina = 20114;
constexpr int OrigenPref = 20115;
constexpr int Holguras = 20116;
constexpr int VerCero = 20117;
constexpr int VerPref = 20118;
constexpr int PosicionCambio = 20119; // tool change page
constexpr int TiempoCambio = 20120;
constexpr int Torreta = 20121;
constexpr int Delante = 20122;
constexpr int Detras = 20123;
constexpr int VelocidadMaxima = 20124; // speeds page, 20124 to 20127
constexpr int GiroCabezal = 20128;     // programming page
constexpr int Horario = 20129;
constexpr int Antihorario = 20130;
constexpr int SentidoG02 = 20131;
constexpr int CotasX = 20132;
constexpr int Diametros = 20133;
constexpr int Radios = 20134;
constexpr int Carrusel = 20135;    // carousel page, 20135 to 20140 in the values' order
constexpr int ListaTipos = 400000; // language lists "code-caption"
constexpr int ListaUnidades = 400200;
constexpr int FiltrosMaquina = 402200;
constexpr int ModeloNoGuardado = 850400; // %s: why
constexpr int ModeloNoLeido = 850401;    // %s: why

} // namespace talvora::gestor::texto
