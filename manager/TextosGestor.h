#pragma once

// The numbered texts of the manager, in the program's language file.
namespace talvora::gestor::texto {

constexpr int GuardarCambios = 51;       // closing with changes: save them?
constexpr int SinControl = 53;           // a tool page entered before a control was chosen
constexpr int SinNumeroHerramienta = 54; // a tool page left with an empty tool number
constexpr int SinRutaProyecto = 55;      // saving without a project path
constexpr int SinRutaPrograma = 500;     // saving without a program path
constexpr int OrigenVacio = 567;         // an empty origin edit: 567 G53 X, 568 G53 Y ... 587 G59 Z
constexpr int TituloAplicacion = 10000;  // caption, entry mode 0
constexpr int TituloEntradaCNC = 10001;  // caption, entry mode 1
constexpr int TituloGestor = 10002;      // caption, every entry mode
constexpr int Guardar = 20001;           // tool bar
constexpr int Imprimir = 20002;
constexpr int Ayuda = 20003;
constexpr int Salir = 20004;
constexpr int PistaGuardar = 20011;
constexpr int PistaImprimir = 20012;
constexpr int PistaAyuda = 20013;
constexpr int PistaSalir = 20014;
constexpr int TituloPlano = 20021; // page captions
constexpr int TituloProceso = 20022;
constexpr int TituloPrograma = 20023;
constexpr int TituloBruto = 20200;
constexpr int CotasCaja = 20201; // the stock's six dimension captions: box, mill cylinder, lathe
constexpr int CotasCilindro = 20207;
constexpr int CotasTorno = 20213;
constexpr int VerVolumen = 20219;
constexpr int EtiquetaForma = 20220;
constexpr int EtiquetaFijacion = 20221;
constexpr int TituloOrigenes = 20500;
constexpr int TituloNotas = 20700;
constexpr int AbrirProceso = 20750; // opens a PDF process sheet
constexpr int FormasFresa = 400300; // language lists "code-caption"
constexpr int FormasTorno = 400350;
constexpr int FijacionesFresa = 400500;
constexpr int FijacionesTorno = 400550;
constexpr int TipoTorno = 101110;       // the status bar's lathe tool types, 101110 to 101113
constexpr int SinProyecto = 850100;     // the caller named no project
constexpr int GuardadoFallido = 850103; // the project could not be saved: %s
constexpr int FalloGestor = 850104;     // the manager failed: %s
constexpr int PlanoWmf = 850105;        // a metafile drawing cannot be shown: %s
constexpr int PlanoIlegible = 850106;   // the drawing cannot be read: %s
constexpr int SinInformes = 850450;     // the print command's tool tip until the reports exist

} // namespace talvora::gestor::texto
