#pragma once

// The numbered texts of the program editor, in the program's language file.
namespace talvora::editor::texto {

constexpr int ReferenciaInexistente = 2013;   // renumbering: block %s, referenced on line %s, is missing
constexpr int ProgramaCambiadoFuera = 820300; // the program changed on disk since it was opened: save over it?
constexpr int GuardarCambios = 2004;          // closing a changed program: save it?
constexpr int TituloEditor = 101103;          // the window's caption before the title
constexpr int TituloPrograma = 10000;         // the application's name, first in the caption
constexpr int SoloLectura = 830040;           // the program is read-only: it cannot be saved
constexpr int Insertar = 600007;              // insert indicator
constexpr int Sobrescribir = 600008;          // overwrite indicator
constexpr int TituloIrALinea = 600702;
constexpr int EtiquetaIrALinea = 102090;
constexpr int NoEsNumero = 102095;
constexpr int TituloRenumerar = 600500;
constexpr int EtiquetaInicio = 600501;
constexpr int EtiquetaPaso = 600502;
constexpr int TituloProgresoRenumerar = 600705;
constexpr int Cancelar = 2;
constexpr int ConfirmarReemplazo = 2006; // replace %s with %s?
constexpr int NoEncontrado = 2011;
constexpr int TituloNombre = 600700;
constexpr int DesdePrincipio = 600256;
constexpr int DesdeFinal = 600257;
constexpr int TituloBuscar = 830030;
constexpr int TituloReemplazar = 830031;
constexpr int EtiquetaTexto = 830032;
constexpr int EtiquetaNuevo = 830033;
constexpr int Direccion = 830034;
constexpr int Anterior = 830035;
constexpr int Posterior = 830036;
constexpr int Origen = 830037;
constexpr int DesdeCursor = 830038;
constexpr int ReemplazarTodo = 830039;

// Menus and command captions.
constexpr int MenuArchivo = 830000;
constexpr int MenuEdicion = 830001;
constexpr int MenuOpciones = 830002;
constexpr int MenuAyuda = 830003;
constexpr int Guardar = 830010;
constexpr int Salir = 830011;
constexpr int Deshacer = 830012;
constexpr int Cortar = 830013;
constexpr int Copiar = 830014;
constexpr int Pegar = 830015;
constexpr int SeleccionarTodo = 830016;
constexpr int IrALinea = 830017;
constexpr int Renumerar = 830018;
constexpr int Buscar = 830019;
constexpr int Reemplazar = 830021;
constexpr int Nombre = 830022;
constexpr int Analizar = 830023;
constexpr int SinErrores = 2008;       // the whole-program check found nothing
constexpr int TituloAnalisis = 600704; // progress of the whole-program check
constexpr int ErrorGuardar = 830020;   // the program could not be saved: %s
constexpr int ListadoFunciones = 830100;
constexpr int AyudaGM = 830101;
constexpr int Ayuda = 830102;

// The function tree window and the function-key panel.
constexpr int TituloFunciones = 600225;
constexpr int TituloTeclado = 10001;   // the application's name in entry mode 1
constexpr int TeclaVolver = 101200;    // ESC of both sets
constexpr int TeclaFunciones = 102200; // F1 of the main set
constexpr int TeclaEditar = 102201;    // F2 of the main set

// File commands.
constexpr int TituloAbrir = 20;                  // the open dialog's caption
constexpr int TituloGuardarComo = 22;            // the save dialog's caption
constexpr int FicheroNoExiste = 50;              // the file %s does not exist (shortened path)
constexpr int FicheroExiste = 57;                // the file exists: replace it?
constexpr int FicheroNoLegible = 2001;           // the file %s could not be read (shortened path)
constexpr int FiltroPrimero = 402400;            // the program dialogs' file types, "<n>-Name (*.ext)"
constexpr int FiltroUltimo = FiltroPrimero + 99; // the list ends at its first missing text
constexpr int InsertarArchivo = 830150;          // command caption
constexpr int CopiarAArchivo = 830151;           // command caption
constexpr int TituloInsertando = 830152;         // progress of Insert file
constexpr int LineaDemasiadoLarga = 830153;      // the line has %s characters; the control takes at most %s
constexpr int ProgramaDemasiadoLargo = 830154;   // the program has %s lines; the calculation takes at most %s
constexpr int TituloCalculo = 102150;            // progress of the calculation check

} // namespace talvora::editor::texto
