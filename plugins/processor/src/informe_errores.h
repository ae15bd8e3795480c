#pragma once

#include <string>

namespace talvora::proc {

// The error file of one call: "0,code\n". The first error of a call is kept;
// later ones (consequences of the first) do not overwrite it. A file that cannot be written is
// announced on the standard error.
class InformeErrores {
public:
    void fijar_ruta(std::string ruta) { ruta_ = std::move(ruta); }
    const std::string& ruta() const { return ruta_; }
    bool informado() const { return informado_; }
    int codigo() const { return codigo_; }
    bool fallo_escritura() const { return fallo_escritura_; }
    void ErrorEnCalculo(int linea, int codigo, bool& fin_simu);

private:
    std::string ruta_;
    bool informado_ = false;
    bool fallo_escritura_ = false;
    int codigo_ = 0;
};

} // namespace talvora::proc
