/*
 * Loads plug-in shared libraries with dlopen, but only from inside the program folder, and closes
 * them with dlclose through the move-only owner Biblioteca. CargarLibreria and BuscarFuncion raise
 * numbered errors, while LlamarFuncionDll makes a one-off call and raises runtime errors.
 */
#include "Biblioteca.h"

#include "common/Errors.h"
#include "common/NumerosMensaje.h"
#include "common/Paths.h"

#include <dlfcn.h>
#include <stdexcept>

namespace fs = std::filesystem;

namespace talvora {
namespace {

// Both paths go through weakly_canonical, so ".." and links in their existing parts are resolved;
// then the folder's parts must prefix the file's. For example, /opt/app2/x.so is outside /opt/app
// because "app2" differs from "app".
bool insideFolder(const fs::path& file, const fs::path& folder)
{
    std::error_code error;
    const fs::path real = fs::weakly_canonical(file, error);
    if (error) return false;
    const fs::path root = fs::weakly_canonical(folder, error);
    if (error) return false;
    auto r = real.begin();
    for (auto f = root.begin(); f != root.end(); ++f, ++r) {
        if (f->empty()) continue; // the trailing separator of a folder
        if (r == real.end() || *r != *f) return false;
    }
    return true;
}

void* openLibrary(const fs::path& fichero)
{
    if (!insideFolder(fichero, programFolder()) || !fs::is_regular_file(fichero)) return nullptr;
    // RTLD_NOW resolves every symbol at load time, so unresolved symbols fail here rather than
    // later; RTLD_LOCAL keeps the library's symbols out of the global namespace.
    return ::dlopen(fichero.c_str(), RTLD_NOW | RTLD_LOCAL);
}

} // namespace

Biblioteca::~Biblioteca()
{
    // A default-constructed or moved-from object holds null and closes nothing.
    if (handle_) ::dlclose(handle_);
}

Biblioteca::Biblioteca(Biblioteca&& other) noexcept : handle_(other.handle_), file_(std::move(other.file_))
{
    // Clearing the source keeps its destructor from closing the handle this object now owns.
    other.handle_ = nullptr;
}

Biblioteca& Biblioteca::operator=(Biblioteca&& other) noexcept
{
    if (this != &other) {
        // Any library held before is closed before the new one is taken.
        if (handle_) ::dlclose(handle_);
        handle_ = other.handle_;
        file_ = std::move(other.file_);
        other.handle_ = nullptr;
    }
    return *this;
}

Biblioteca CargarLibreria(const fs::path& fichero)
{
    void* handle = openLibrary(fichero);
    if (!handle) throw NumberedError(msg::LibreriaNoCarga, "<" + fichero.string() + ">");
    return Biblioteca(handle, fichero);
}

void* BuscarFuncion(const Biblioteca& biblioteca, const std::string& nombre)
{
    // A null handle raises the same error as a missing export.
    void* symbol = biblioteca.handle() ? ::dlsym(biblioteca.handle(), nombre.c_str()) : nullptr;
    if (!symbol) throw NumberedError(msg::FuncionNoEncontrada, "<" + nombre + ">");
    return symbol;
}

void LlamarFuncionDll(const fs::path& fichero, const std::string& nombre)
{
    void* handle = openLibrary(fichero);
    if (!handle) throw std::runtime_error("DLL no encontrada: " + fichero.string());
    // Owning the handle here closes the library even when dlsym fails or the call throws.
    Biblioteca library(handle, fichero);
    void* symbol = ::dlsym(handle, nombre.c_str());
    if (!symbol) throw std::runtime_error("Funcion no encontrada: " + nombre);
    reinterpret_cast<void (*)()>(symbol)();
}

} // namespace talvora
