#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "procesador.h"
#include "variante.h"

namespace talvora::proc::prueba {

// A temporary project folder P.prj, P.stp, P.tol, P.$$$ for one processor run.
class ProyectoPrueba {
public:
    ProyectoPrueba();
    ~ProyectoPrueba();
    ProyectoPrueba(const ProyectoPrueba&) = delete;
    ProyectoPrueba& operator=(const ProyectoPrueba&) = delete;

    std::filesystem::path ruta(const std::string& extension) const { return dir_ / ("pieza" + extension); }
    std::filesystem::path carpeta() const { return dir_; }
    void escribir(const std::string& extension, const std::string& texto) const;
    // Standard milling or turning project, set-up and tool files.
    void ficheros_fresa() const;
    void ficheros_torno() const;

    // Runs the variant in-process (the working folder is the project folder).
    int ejecutar(const Variante& v, int compensado, const std::string& salida = ".rvp") const;
    std::string leer(const std::string& extension) const;
    std::vector<std::string> registros(const std::string& extension = ".rvp") const;
    // The error file's text, or "" when there is none.
    std::string error_fresa() const;
    std::string error_torno() const;

private:
    std::filesystem::path dir_;
    std::filesystem::path anterior_;
};

std::string leer_fichero(const std::filesystem::path& p);
std::vector<std::string> partir_lineas(const std::string& texto);
// Records of the stream from the first "32601 Start" on, header left out.
std::vector<std::string> cuerpo(const std::vector<std::string>& registros);

// A work-file block: fields ("l10,G1,R1,") and end point (x, y, z in mm).
std::string bloque(const std::string& campos, double x, double y, double z, double cx = 0, double cy = 0,
                   double cz = 0);
std::string bloque_torno(const std::string& campos, double x, double z, double cx = 0, double cz = 0);

} // namespace talvora::proc::prueba
