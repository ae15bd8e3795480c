#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace talvora::proc {

// Buffered line reader of the work file with the one seek back the block loop needs.
class LectorLineas {
public:
    static constexpr std::size_t LARGO_MAXIMO = 254;
    enum class Resultado { Linea, FinDatos, Larga };

    LectorLineas() = default;
    LectorLineas(const LectorLineas&) = delete;
    LectorLineas& operator=(const LectorLineas&) = delete;
    ~LectorLineas();

    bool abrir(const std::string& ruta);
    void cerrar();
    bool abierto() const { return fichero_ != nullptr; }

    // The line without its LF or CR LF; valid until the next call.
    Resultado leer(std::string_view& linea);
    int64_t posicion() const { return base_ + static_cast<int64_t>(inicio_); }
    bool ir_a(int64_t posicion);

private:
    void rellenar();
    std::FILE* fichero_ = nullptr;
    std::vector<char> buffer_;
    std::size_t inicio_ = 0;
    std::size_t final_ = 0;
    int64_t base_ = 0; // file offset of buffer_[0]
    bool fin_fichero_ = false;
};

} // namespace talvora::proc
