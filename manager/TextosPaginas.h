#pragma once

// The numbered texts of the manager's drawing, process and communication pages (with TextosGestor.h).
namespace talvora::gestor::texto {

constexpr int TituloComunicacion = 20600; // page caption
constexpr int Enviar = 20601;             // the communication page's buttons
constexpr int Recibir = 20602;
constexpr int Ejecutar = 20603;
constexpr int EnviarTablas = 20604;
constexpr int Cancelar = 20605;
constexpr int HostLocal = 20609;          // the host column of a machine on this computer's serial port
constexpr int ColumnasMaquinas = 20610;   // the grid's headings, 20610 to 20620 for columns 0 to 10
constexpr int SinTransferencias = 850300; // tool tip of the transfer buttons
constexpr int SinPlano = 850301;
constexpr int CambiarPlano = 850304;
constexpr int ElegirPlano = 850305; // the file dialog's title
constexpr int FiltroPlanos = 850306;
constexpr int MaquinaPredeterminada = 850308;
constexpr int HojaNoAbierta = 850309; // %s: the sheet's path

} // namespace talvora::gestor::texto
