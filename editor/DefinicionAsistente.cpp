/*
 * Parses an assistant definition text into modes. Lineas walks the split lines with an index. Each
 * record is read in a fixed order: mode line, title, description, format, labels, value lines and
 * notes, each section ending at a "-" line, then the drawing name and a closing part. leerValor
 * turns one value line into a TValor. CargarDefinicion finds the text in the language file and
 * falls back to language 1.
 */
#include "DefinicionAsistente.h"

#include "TextosAsistente.h"

#include "common/Errors.h"
#include "common/NumerosMensaje.h"
#include "common/TablaTextos.h"
#include "common/TextHelpers.h"

namespace talvora::editor {

namespace {

bool esCifra(char c) { return c >= '0' && c <= '9'; }

class Lineas {
public:
    explicit Lineas(std::string_view texto) : lineas_(splitLines(texto)) {}
    bool quedan() const { return i_ < lineas_.size(); }
    // Reading past the end gives an empty string, so a truncated record gets empty fields rather
    // than failing.
    std::string siguiente() { return quedan() ? lineas_[i_++] : std::string(); }
    // Lines up to the next "-" (consumed) or the end.
    std::vector<std::string> hastaGuion(bool saltarVacias)
    {
        std::vector<std::string> lineas;
        while (quedan()) {
            std::string linea = lineas_[i_++];
            if (linea == "-") break;
            if (saltarVacias && trimView(linea).empty()) continue;
            lineas.push_back(std::move(linea));
        }
        return lineas;
    }
    // Past the next line holding an at sign.
    void saltarHastaArroba()
    {
        while (quedan())
            if (lineas_[i_++].find('@') != std::string::npos) return;
    }

private:
    std::vector<std::string> lineas_;
    size_t i_ = 0;
};

// Takes only the leading digits and caps the result at 99: "4" gives 4, "123" gives 99, "x" gives
// 0.
int numeroDe(std::string_view texto)
{
    int n = 0;
    for (char c : texto) {
        if (!esCifra(c)) break;
        n = n * 10 + (c - '0');
        if (n > 99) return 99;
    }
    return n;
}

TValor leerValor(std::string_view linea)
{
    TValor valor;
    // Value lines come from hastaGuion(true), which drops blank lines, so front() has a character;
    // a leading '=' marks the value as required.
    valor.requerido = linea.front() == '=';
    size_t i = 1;
    // A name follows the first character unless a sign or digit comes next, and it ends at the
    // first blank. For "=X +4 3 25.5": name "X", sign 2, integer digits 4, decimals 3, default
    // "25.5".
    if (i < linea.size() && linea[i] != '+' && linea[i] != '-' && !esCifra(linea[i])) {
        const size_t blanco = linea.find(' ', i);
        valor.nombre =
            std::string(linea.substr(i, blanco == std::string_view::npos ? std::string_view::npos : blanco - i));
        i = blanco == std::string_view::npos ? linea.size() : blanco;
    }
    if (i < linea.size() && linea[i] == ' ') ++i;
    // A digit here is already the integer count: no sign character, both signs.
    if (i < linea.size() && !esCifra(linea[i])) valor.signo = linea[i++] == '+' ? 2 : 0;
    std::vector<std::string> campos = Trocear(std::string(trimView(linea.substr(std::min(i, linea.size())))), ' ');
    // Empty fields from repeated blanks are dropped so the later fields keep their places.
    std::erase_if(campos, [](const std::string& c) { return c.empty(); });
    if (!campos.empty()) valor.digitosEnteros = numeroDe(campos[0]);
    if (campos.size() > 1) valor.digitosDecimales = numeroDe(campos[1]);
    if (campos.size() > 2) valor.porDefecto = campos[2];
    return valor;
}

} // namespace

std::vector<TModoAsistente> LeerDefinicion(std::string_view texto, const std::string& funcion)
{
    std::vector<TModoAsistente> modos;
    Lineas lineas(texto);
    lineas.siguiente(); // the first record's first line
    while (lineas.quedan()) {
        TModoAsistente modo;
        modo.nombre = funcion;
        const std::string lineaModo = lineas.siguiente();
        // The mode name is whatever follows the mode line's first five characters.
        modo.nombreModo = lineaModo.size() > 5 ? lineaModo.substr(5) : std::string();
        lineas.siguiente();
        modo.titulo = lineas.siguiente();
        lineas.siguiente();
        modo.descripcion = lineas.hastaGuion(true);
        modo.formato = lineas.hastaGuion(false);
        modo.etiquetas = lineas.hastaGuion(false);
        for (const std::string& linea : lineas.hastaGuion(true)) modo.valores.push_back(leerValor(linea));
        modo.notas = lineas.hastaGuion(false);
        modo.dibujo = trim(lineas.siguiente());
        // The line after the drawing is consumed. A "*" line or the end of the text ends the list.
        // Otherwise the next line is the more-information reference unless it starts with ";;;;;",
        // and in that case the record is skipped up to its at-sign line.
        const bool fin = !lineas.quedan() || trim(lineas.siguiente()) == "*";
        if (!fin) {
            const std::string siguiente = lineas.siguiente();
            if (!siguiente.starts_with(";;;;;")) {
                modo.masInformacion = trim(siguiente);
                lineas.saltarHastaArroba();
            }
        }
        modos.push_back(std::move(modo));
        if (fin) break;
    }
    return modos;
}

std::vector<TModoAsistente> CargarDefinicion(const std::filesystem::path& ficheroIdioma, const std::string& control,
                                             const std::string& funcion, int idioma)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(ficheroIdioma, error))
        throw NumberedError(msg::IdiomaControlFalta, ficheroIdioma.string());
    TablaTextos tabla;
    try {
        tabla = TablaTextos::Cargar(ficheroIdioma);
    } catch (const FileError&) {
        throw NumberedError(msg::IdiomaControlFalta, ficheroIdioma.string());
    }
    const std::string clave = control + "_AST_" + funcion;
    std::string definicion = tabla.texto(clave, idioma);
    // An empty text in the requested language falls back to language 1.
    if (definicion.empty()) definicion = tabla.texto(clave, 1);
    if (definicion.empty()) throw NumberedError(texto::SinAsistente, std::vector<std::string>{clave});
    return LeerDefinicion(definicion, funcion);
}

} // namespace talvora::editor
