#pragma once

// The numbered texts of the simulation report.
namespace talvora::txt {

constexpr int EtiquetaProyecto = 20900;
constexpr int EtiquetaFecha = 20901;
constexpr int EtiquetaSimulacion = 24054;
constexpr int EtiquetaComentario = 24055;
constexpr int SinFicheroImagen = 820110; // the picture file (%s) is missing
constexpr int SinVistas = 820111;        // no view is shown
constexpr int VistasSinOpenGL = 820112;  // a view could not give its picture
constexpr int ImagenNoSeGuarda = 820113; // the picture file (%s) cannot be written

} // namespace talvora::txt
