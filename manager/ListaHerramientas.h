#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace talvora::gestor {

// The tools of a tool page: one tool line per entry. Entries added or edited go to their place by tool
// number and then corrector; lines loaded from a project keep the project's order.
class ListaHerramientas {
public:
    static constexpr int kSinEntrada = -1;

    const std::vector<std::string>& lineas() const { return lineas_; }
    size_t size() const { return lineas_.size(); }
    bool empty() const { return lineas_.empty(); }
    const std::string& operator[](size_t i) const { return lineas_.at(i); }

    void Asignar(std::vector<std::string> lineas) { lineas_ = std::move(lineas); }
    void Guardar(size_t i, std::string linea) { lineas_.at(i) = std::move(linea); }
    void Insertar(size_t posicion, std::string linea);
    void Borrar(size_t i);

    // The caption of an entry: the tool name with its "^" shown as blanks.
    static std::string Titulo(const std::string& linea);
    // `_NumHta` or `_Corrector` of a line (key without regard to case); throws ConversionError when the
    // token is missing or not an integer.
    static int Entero(const std::string& linea, const char* clave);

    // The entry holding tool `numero` with `corrector`, other than `excepto`; kSinEntrada when none.
    // Entries without numbers are passed over.
    int Buscar(int numero, int corrector, int excepto = kSinEntrada) const;
    // Where a tool goes: after every entry with a smaller number and, among equal numbers, a smaller
    // corrector, scanning from the first. An entry met without numbers throws ConversionError.
    size_t PosicionOrdenada(int numero, int corrector) const;

    struct Confirmacion {
        bool hecha = false;
        int mensaje = 0; // the message that refuses it, 0 for none
        int indice = kSinEntrada;
    };
    // Commits the edited tool: `linea` is stored into entry `indice` (no entry: refused without a
    // message); an empty number or corrector or a duplicate of another entry refuses it with its message
    // (the line stays stored); otherwise the entry moves to its ordered place, whose index is returned.
    // An entry without numbers met on the way throws ConversionError and leaves the entry where it was.
    Confirmacion Confirmar(int indice, const std::string& linea, bool identidadVacia);

private:
    std::vector<std::string> lineas_;
};

} // namespace talvora::gestor
