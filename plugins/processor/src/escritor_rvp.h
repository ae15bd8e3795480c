#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace talvora::proc {

// Command-stream writer: "line code field field ...\n" records, buffered.
class EscritorRvp {
public:
    EscritorRvp() = default;
    EscritorRvp(const EscritorRvp&) = delete;
    EscritorRvp& operator=(const EscritorRvp&) = delete;
    ~EscritorRvp();

    bool crear(const std::string& ruta);
    bool abierto() const { return fichero_ != nullptr; }
    // Flushes and closes; false when anything failed to reach the file.
    bool cerrar();
    // The errno of the first failure to create or write the file; 0 while all went well.
    int error() const { return error_; }

    void inicio(int64_t linea, int codigo);
    // A length in 0.0001 mm units with 4 or 5 decimals (exactly what "%.4f" of value * 0.0001 prints).
    void unidades(int64_t valor, int decimales);
    void real(double valor, int decimales);
    void entero(int64_t valor);
    void texto(std::string_view t);
    void fin();
    // A whole record of free text: "line text".
    void linea_texto(int64_t linea, std::string_view t);

private:
    void volcar();
    void digitos(int64_t valor);
    std::FILE* fichero_ = nullptr;
    std::string buffer_;
    int error_ = 0;
};

} // namespace talvora::proc
