// The plug-in runner: makes one plug-in call in a process of its own for a program that must not fork
// (the windows are threaded). Started by LlamadaAislada in the folder the call works in; the answer goes
// back on standard output (see PeticionesRunner.h for the commands).
#include "pipeline/Analysis.h"
#include "pipeline/Biblioteca.h"
#include "pipeline/PeticionesRunner.h"
#include "pipeline/PluginCalls.h"
#include "pipeline/RespuestaAislada.h"

#include "common/NumberFormat.h"

#include <span>
#include <stdexcept>
#include <string>

namespace {

using namespace talvora;

// Wraps the words after the command. The constructor rejects any count other than the command's,
// so texto, entero and real index without further checks. entero and real throw runtime_error
// naming a word that does not parse, and real narrows the number to float.
class Argumentos {
public:
    Argumentos(std::span<char*> words, size_t count) : words_(words)
    {
        if (words.size() != count) throw std::runtime_error("the runner was given the wrong arguments");
    }
    const char* texto(size_t i) const { return words_[i]; }
    std::int32_t entero(size_t i) const
    {
        const std::optional<int> value = parseInteger(words_[i]);
        if (!value) throw std::runtime_error(std::string("not a whole number: ") + words_[i]);
        return *value;
    }
    float real(size_t i) const
    {
        const std::optional<double> value = parseNumber(words_[i]);
        if (!value) throw std::runtime_error(std::string("not a number: ") + words_[i]);
        return static_cast<float>(*value);
    }

private:
    std::span<char*> words_;
};

int probe(const Argumentos& a)
{
    // Loads both libraries and looks up Calculo, Cancelar and Procesador without calling any of
    // them. 0 is returned once all of that has come back.
    Biblioteca calc = CargarLibreria(a.texto(0));
    Biblioteca proc = CargarLibreria(a.texto(1));
    BuscarFuncion(calc, "Calculo");
    BuscarFuncion(calc, "Cancelar");
    BuscarFuncion(proc, "Procesador");
    return 0;
}

int calculate(const Argumentos& a)
{
    Biblioteca calc = CargarLibreria(a.texto(0));
    // The cancel function is handed to AlCancelar only while calculo runs, and it is cleared after
    // calculo returns.
    AlCancelar(BuscarFuncion<FnCancelar>(calc, "Cancelar"));
    auto calculo = BuscarFuncion<FnCalculo>(calc, "Calculo");
    // Word layout: 0 is the library, 1 and 2 are texts, 3 is an integer, 4 is the count, and 5 to
    // 28 are the 24 origin values, X Y Z for eight origins. The count is passed by address, so the
    // plug-in may change it.
    std::int32_t count = a.entero(4);
    float origins[24];
    for (size_t i = 0; i < 24; ++i) origins[i] = a.real(5 + i);
    const int result = calculo(a.texto(1), a.texto(2), a.entero(3), origins, &count);
    AlCancelar(nullptr);
    return result;
}

int process(const Argumentos& a)
{
    Biblioteca proc = CargarLibreria(a.texto(0));
    auto procesador = BuscarFuncion<FnProcesador>(proc, "Procesador");
    // Processing takes seven words. The last is the count, passed by address as in calculate.
    std::int32_t count = a.entero(6);
    return procesador(a.texto(1), a.texto(2), a.texto(3), a.texto(4), a.entero(5), &count);
}

int convert(const Argumentos& a)
{
    Biblioteca converter = CargarLibreria(a.texto(0));
    auto convertir = BuscarFuncion<FnRvpToTry>(converter, "RvpToTry");
    return convertir(a.texto(1), a.texto(2));
}

int run(std::string_view command, std::span<char*> words)
{
    // Each command fixes its word count: 2, 3, 29, 7 and 3. A wrong count or an unknown command
    // throws runtime_error.
    if (command == orden::kSondeo) return probe(Argumentos(words, 2));
    if (command == orden::kAnalisis) {
        const Argumentos a(words, 3);
        return AnalizarLineas(a.texto(0), a.texto(1), a.texto(2));
    }
    if (command == orden::kCalculo) return calculate(Argumentos(words, 29));
    if (command == orden::kProceso) return process(Argumentos(words, 7));
    if (command == orden::kConversion) return convert(Argumentos(words, 3));
    throw std::runtime_error("unknown command: " + std::string(command));
}

} // namespace

int main(int argc, char** argv)
{
    ResponderAislado([&] {
        // argv[1] is the command. The span starts at argv + 2, so word 0 is the first argument
        // after the command.
        if (argc < 2) throw std::runtime_error("usage: talvora-runner COMMAND ARGUMENTS...");
        return run(argv[1], std::span<char*>(argv + 2, static_cast<size_t>(argc - 2)));
    });
}
