#pragma once

// The numbered texts of the language file that the project model, the simulation chain and the common
// services show. Windows and programs keep their own captions beside their code; these are shared.
namespace talvora::msg {

constexpr int TituloInformacion = 0; // message window captions by icon kind
constexpr int TituloAviso = 10;
constexpr int TituloError = 11;
constexpr int TituloConfirmacion = 12;
constexpr int BotonAceptar = 1; // the common buttons
constexpr int BotonCancelar = 2;
constexpr int BotonSi = 3;
constexpr int BotonNo = 4;
constexpr int ProyectoNoExiste = 50;                // the project file does not exist (shortened path)
constexpr int NingunProyectoAbierto = 58;           // no project is open
constexpr int TituloAplicacion = 75;                // the application's title, as the activity log writes it
constexpr int TrayectoriaTeoricaFallo = 1000;       // the theoretical stream could not be converted
constexpr int TrayectoriaRealFallo = 1001;          // the real stream could not be converted
constexpr int MotorNoCargaTrabajo = 1002;           // the engine did not load the job
constexpr int ParadaUsuario = 1003;                 // state text: stopped by the user
constexpr int ParadaModo = 1004;                    // state text: stopped at a stop mode
constexpr int EnMarcha = 1005;                      // state text: running
constexpr int ControlSinLibrerias = 1006;           // Control.ini names no analyser, calculator or processor
constexpr int FicheroHerramientasFallo = 1007;      // the tool file could not be written
constexpr int LibreriaNoCarga = 1008;               // a library cannot be loaded
constexpr int FuncionNoEncontrada = 1009;           // a library lacks an export
constexpr int HistorialZoomDoble = 1010;            // a view holds both zoom histories at once
constexpr int ProyectoSinPrograma = 1011;           // the project has no program
constexpr int IdiomaControlFalta = 1018;            // the control language file is missing
constexpr int LibreriaCaida = 1020;                 // a control library crashed
constexpr int CalculoCancelado = 1021;              // a plug-in call was cancelled
constexpr int ProgramaAuxiliarFalta = 1022;         // the plug-in runner is missing from the program folder
constexpr int LibreriaFalloSinErrores = 1023;       // a control library failed without an error line
constexpr int CopiaConfiguracionNoBorrada = 100497; // a project's configuration copy cannot be deleted
constexpr int EtiquetaPedirNumero = 102090;         // the numeric input dialog's label
constexpr int NumeroNoValido = 102095;              // the numeric input dialog's entry is not a whole number
constexpr int TituloErroresAnalisis = 600201;       // error window caption after the analysis
constexpr int TituloErroresCalculo = 600202;        // error window caption after the calculation
constexpr int PrefijoLineaError = 600203;           // "Line " before each error's program line
constexpr int TituloPedirNumero = 600702;           // the numeric input dialog's caption
constexpr int IdiomaSinConfiguracion = 550517;      // no settings file takes the chosen language

constexpr int NoEsProyecto = 800000;         // %s is not a project file
constexpr int ExtensionNoSimulable = 800001; // only .prj projects and .dem demonstrations are simulated
constexpr int ProyectoEnUso = 800002;        // %s is being simulated by another program
constexpr int ProgramaRecuperado = 800003;   // %s was restored from an interrupted run's copy
constexpr int ControlNoInstalado = 800004;   // control %s is not installed: folder %s is missing
constexpr int LimiteCalculo = 800005;        // the calculation reached the time limit of %s s at line %s
constexpr int LimiteLlamada = 800008;        // a control library reached the time limit of %s s
constexpr int OrdenNoDisponible = 800006;    // "%s" is not possible while %s
constexpr int LineaNoValida = 800007;        // the first line must be from 1 to %s
constexpr int EstadoSinProyecto = 800010;    // the session states, in their order
constexpr int EstadoAbriendo = 800011;
constexpr int EstadoCargado = 800012;
constexpr int EstadoReproduciendo = 800013;
constexpr int EstadoParado = 800014;
constexpr int EstadoAbortado = 800015;
constexpr int EstadoTerminado = 800016;
constexpr int OrdenAbrir = 800020; // the session's commands, as refusals name them
constexpr int OrdenCerrar = 800021;
constexpr int OrdenArrancar = 800022;
constexpr int OrdenReproducir = 800023;
constexpr int OrdenParar = 800024;
constexpr int OrdenAbortar = 800025;
constexpr int OrdenPaso = 800026;
constexpr int OrdenDesdeLinea = 800027;
constexpr int OrdenReconstruir = 800028;
constexpr int CarpetaNoExiste = 820000;     // the folder %s does not exist
constexpr int CarpetaSinEscritura = 820001; // the folder %s cannot be written

} // namespace talvora::msg
