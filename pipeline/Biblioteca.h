#pragma once

#include <filesystem>
#include <string>

namespace talvora {

// A plug-in library loaded for one run and released when the object goes.
class Biblioteca {
public:
    Biblioteca() = default;
    explicit Biblioteca(void* handle, std::filesystem::path file) : handle_(handle), file_(std::move(file)) {}
    ~Biblioteca();
    Biblioteca(Biblioteca&& other) noexcept;
    Biblioteca& operator=(Biblioteca&& other) noexcept;
    Biblioteca(const Biblioteca&) = delete;
    Biblioteca& operator=(const Biblioteca&) = delete;

    void* handle() const { return handle_; }
    const std::filesystem::path& fichero() const { return file_; }

private:
    void* handle_ = nullptr;
    std::filesystem::path file_;
};

// Loads `fichero`, which must lie inside the program folder; otherwise, or when it cannot be loaded,
// raises message 1008 with " <" + file + ">".
Biblioteca CargarLibreria(const std::filesystem::path& fichero);

// The export `nombre`; when missing raises message 1009 with " <" + name + ">".
void* BuscarFuncion(const Biblioteca& biblioteca, const std::string& nombre);

template <typename Funcion>
Funcion BuscarFuncion(const Biblioteca& biblioteca, const std::string& nombre)
{
    return reinterpret_cast<Funcion>(BuscarFuncion(biblioteca, nombre));
}

// Loads `fichero`, calls its export `nombre` without arguments and releases it in every case. Raises
// "DLL no encontrada: " + file or "Funcion no encontrada: " + name.
void LlamarFuncionDll(const std::filesystem::path& fichero, const std::string& nombre);

} // namespace talvora
