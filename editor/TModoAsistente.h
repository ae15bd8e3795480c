#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace talvora::editor {

// One parameter of an assistant mode: the address written before the value and the limits of its field.
struct TValor {
    bool requerido = false;
    int signo = 0; // 2 positive values only, 0 both signs
    std::string nombre;
    int digitosEnteros = 0;
    int digitosDecimales = 0;
    std::string porDefecto; // offered when the text gives no value
    std::string actual;     // found in the text (edit mode)
    std::string introducido;
};

// One variant of a function's call as the assistant shows it.
struct TModoAsistente {
    std::string nombre; // the function word the definition was looked up by
    std::string nombreModo;
    std::string titulo;
    std::vector<std::string> descripcion;
    std::vector<std::string> formato;
    std::vector<std::string> etiquetas;
    std::vector<TValor> valores; // one per label, in the same order
    std::vector<std::string> notas;
    std::string dibujo;         // file in the program folder's Graphics
    std::string masInformacion; // file in the control's folder; empty when none
};

// Every field starts at its default value: insert mode, and a call that could not be read.
void PonerValoresPorDefecto(std::vector<TModoAsistente>& modos);

// The name a message gives a parameter: its caption, else its address.
std::string NombreParaMensaje(const TModoAsistente& modo, size_t parametro);

// Why `texto` cannot be the value of `valor`: 0 when it can, else the number of the text that says why
// (its "%s" are the parameter's caption and the limit). Blank is acceptable here; required fields are
// checked on confirmation.
struct RechazoValor {
    int mensaje = 0;
    std::string limite;
};
RechazoValor ComprobarValor(const TValor& valor, std::string_view texto);

// The same for a text still being typed: a lone sign or a number ending in its decimal point may stand.
RechazoValor ComprobarValorParcial(const TValor& valor, std::string_view texto);

} // namespace talvora::editor
