/*
 * Reads the job's files in step with the engine's play-back reports. Informe passes a changed
 * record number to seguir, which reads the stream until its first field changes, then reads
 * three-line blocks of the work file up to that program line's block and takes every point of the
 * line from the two point files. Each file is read forward only and keeps its position across
 * reports; rebobinar reopens them on construction and whenever record 0 is reported. leerBloque
 * turns a block into the shown status and alternates it into two saved copies.
 */
#include "SeguimientoEstado.h"

#include "common/NumberFormat.h"
#include "common/Paths.h"
#include "common/TextHelpers.h"
#include "common/Texts.h"

#include <cmath>
#include <sstream>

namespace fs = std::filesystem;

namespace talvora {
namespace {

bool getLine(std::ifstream& in, std::string& line)
{
    if (!std::getline(in, line)) return false;
    // Drops the CR of CR LF ends so the last field parses.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

int firstField(const std::string& line)
{
    std::istringstream in(line);
    std::string word;
    in >> word;
    // A line whose first word is not an integer reads as 0.
    return parseInteger(word).value_or(0);
}

void reopen(std::ifstream& file, const fs::path& path)
{
    file.close();
    file.clear();
    // Closing and clearing first lets the same stream be reopened from its start at each rewind.
    file.open(path, std::ios::binary);
}

// The value after the first `letter` of the fields, up to the next comma, in thousandths.
double offset(const std::string& fields, char letter)
{
    // E.g. fields "X1.5,Z-0.25" give 1500 for 'X' and -250 for 'Z'; a missing letter or unreadable
    // value gives 0, and a value with no comma after it runs to the end.
    const size_t at = fields.find(letter);
    if (at == std::string::npos) return 0;
    const size_t end = fields.find(',', at);
    return std::round(parseNumber(fields.substr(at + 1, end - at - 1)).value_or(0) * 1000.0);
}

} // namespace

bool LeerPuntoTrayectoria(const std::string& linea, PuntoTrayectoria& punto)
{
    const size_t colon = linea.find(':');
    const size_t comma = linea.find(',', colon == std::string::npos ? 0 : colon);
    const size_t open = linea.find('[', comma == std::string::npos ? 0 : comma);
    const size_t close = linea.find(']', open == std::string::npos ? 0 : open);
    if (colon == std::string::npos || comma == std::string::npos || open == std::string::npos ||
        close == std::string::npos)
        return false;
    const std::optional<int> line = parseInteger(linea.substr(colon + 1, comma - colon - 1));
    std::istringstream xyz(linea.substr(open + 1, close - open - 1));
    std::string x, y, z;
    xyz >> x >> y >> z;
    const auto px = parseNumber(x), py = parseNumber(y), pz = parseNumber(z);
    if (!line || !px || !py || !pz) return false;
    punto = {parseInteger(trim(linea.substr(close + 1))).value_or(0), *line, *px, *py, *pz};
    return true;
}

SeguimientoEstado::SeguimientoEstado(fs::path proyecto, fs::path cadena, bool torno, bool diametros, int primeraLinea)
    : proyecto_(std::move(proyecto)), cadenaFichero_(std::move(cadena)), torno_(torno), diametros_(diametros),
      primeraLinea_(primeraLinea)
{
    rebobinar();
}

std::string SeguimientoEstado::FormatoTiempo(double segundos)
{
    // E.g. 125.5 s is 7530 sixtieths: 2 minutes, 5 seconds and 30, shown "002:05:30"; negative
    // times show as zero.
    const long sixtieths = std::lround(std::floor(std::max(0.0, segundos) * 60.0));
    const long minutes = sixtieths / 3600, seconds = (sixtieths / 60) % 60, fraction = sixtieths % 60;
    char text[32];
    std::snprintf(text, sizeof text, "%03ld:%02ld:%02ld", minutes, seconds, fraction);
    return text;
}

int SeguimientoEstado::Porcentaje(int progreso, int total)
{
    if (total <= 0) return 0;
    // long long keeps progreso × 100 from overflowing int.
    int percent = static_cast<int>(static_cast<long long>(progreso) * 100 / total);
    // E.g. 5 of 1000 computes 0 but shows 1, and 1001 of 1000 computes 100 but shows 99; 100 only
    // when progreso equals total.
    if (percent == 0 && progreso > 0) percent = 1;
    if (percent >= 100 && progreso != total) percent = 99;
    return percent;
}

void SeguimientoEstado::Informe(const InformeEstado& informe)
{
    // anterior_ starts at -1 in every field, so the first report updates everything.
    if (informe.errores != anterior_.errores) errores_ = informe.errores;
    if (informe.segundos != anterior_.segundos) tiempo_ = FormatoTiempo(informe.segundos);
    if (informe.progreso != anterior_.progreso || informe.total != anterior_.total)
        progreso_ = Porcentaje(informe.progreso, informe.total);
    // Only a new record moves the files on; following the same record twice would read further
    // blocks.
    if (informe.registro != anterior_.registro) seguir(informe.registro);
    anterior_ = informe;
}

void SeguimientoEstado::rebobinar()
{
    reopen(trabajo_, withExtension(proyecto_, ".$$$"));
    reopen(cadena_, cadenaFichero_);
    reopen(reales_f_, withExtension(proyecto_, ".trr"));
    reopen(teoricos_f_, withExtension(proyecto_, ".trt"));
    reales_.clear();
    teoricos_.clear();
    std::string line;
    hayReal_ = false;
    while (!hayReal_ && getLine(reales_f_, line)) hayReal_ = LeerPuntoTrayectoria(line, siguienteReal_);
    hayTeorico_ = false;
    while (!hayTeorico_ && getLine(teoricos_f_, line)) hayTeorico_ = LeerPuntoTrayectoria(line, siguienteTeorico_);
    progreso_ = 0;
    estado_ = {};
    alternar_ = false;
}

void SeguimientoEstado::seguir(int a)
{
    // Record 0 means play-back started again, so every file goes back to its start first.
    if (a == 0) rebobinar();
    // A report of record 1 is taken as the program line last read from the stream, when that was
    // not 1.
    if (a == 1 && ultimoB_ != 1) a = ultimoB_;
    if (a >= 1 && a == ultimoA_) return;
    int b = 0;
    std::string line;
    // b ends as the first field of the first stream line that differs from a.
    while (getLine(cadena_, line)) {
        b = firstField(line);
        if (b != a) break;
    }
    if (a != 0) {
        leerBloquesHasta(b);
        if (b < 1000000) lineaMostrada_ = primeraLinea_ + b - 1;
        // Points are taken for ultimoB_, the line the previous report ended on, not for b.
        anadirPuntos(reales_f_, siguienteReal_, hayReal_, reales_, ultimoB_);
        anadirPuntos(teoricos_f_, siguienteTeorico_, hayTeorico_, teoricos_, ultimoB_);
        ultimoA_ = a;
    }
    ultimoB_ = b;
}

void SeguimientoEstado::anadirPuntos(std::ifstream& fichero, PuntoTrayectoria& siguiente, bool& haySiguiente,
                                     std::vector<PuntoTrayectoria>& puntos, int linea)
{
    std::string text;
    // The start position belongs to no program line (line 0): it goes with the first points played.
    while (haySiguiente && (siguiente.linea == linea || (siguiente.linea < 1 && linea >= 1))) {
        puntos.push_back(siguiente);
        haySiguiente = false;
        while (!haySiguiente && getLine(fichero, text)) haySiguiente = LeerPuntoTrayectoria(text, siguiente);
    }
}

void SeguimientoEstado::leerBloquesHasta(int b)
{
    std::string fields, point, centre;
    // The loop stops at the first block of line b or at the end of the file, leaving the status at
    // the last block read.
    while (getLine(trabajo_, fields) && getLine(trabajo_, point)) {
        getLine(trabajo_, centre);
        ++bloques_;
        if (leerBloque(fields, point) == b) break;
    }
}

int SeguimientoEstado::leerBloque(const std::string& campos, const std::string& cotas)
{
    const int b = [&] {
        const std::vector<std::string> parts = Trocear(campos, ',');
        // E.g. a second field "L34" gives 34; a missing or unreadable one gives 0.
        return parts.size() > 1 && !parts[1].empty() ? parseInteger(parts[1].substr(1)).value_or(0) : 0;
    }();
    // Offsets: from the fields after the label and the line number.
    std::string rest = campos;
    PartirEn(rest, ',');
    PartirEn(rest, ',');
    // On a lathe showing diameters X is doubled: x 20 and an X offset of 1.5 give XOrigen 40.00
    // and X 43.00.
    const double factor = torno_ && diametros_ ? 2.0 : 1.0;
    const double offsets[3] = {offset(rest, 'X'), offset(rest, 'Y'), offset(rest, 'Z')};
    estado_.XDesplazamiento = formatFixed(offsets[0], 0);
    estado_.YDesplazamiento = formatFixed(offsets[1], 0);
    estado_.ZDesplazamiento = formatFixed(offsets[2], 0);

    // A turning work file holds x and z only; a milling one x, y and z.
    std::istringstream point(cotas);
    std::string x, y, z;
    point >> x >> y >> z;
    // A turning point has only x and z, so the second value, read into y, is moved to z.
    if (torno_ && z.empty()) std::swap(y, z);
    const double px = parseNumber(x).value_or(0) * factor;
    estado_.XOrigen = formatFixed(px, 2);
    estado_.X = formatFixed(offsets[0] * factor / 1000.0 + px, 2);
    if (!torno_) {
        const double py = parseNumber(y).value_or(0);
        estado_.YOrigen = formatFixed(py, 2);
        estado_.Y = formatFixed(offsets[1] / 1000.0 + py, 2);
    }
    const double pz = parseNumber(z).value_or(0);
    estado_.ZOrigen = formatFixed(pz, 2);
    estado_.Z = formatFixed(offsets[2] / 1000.0 + pz, 2);

    estado_.MOtra.clear();
    bool fieldsEnded = false;
    for (const std::string& field : Trocear(campos, ',')) {
        if (field.empty() || fieldsEnded) continue;
        const char letter = field[0];
        const std::string value = field.substr(1);
        if (b > 999999) {
            if (letter == 'G') estado_.Movimiento = field;
            continue;
        }
        switch (letter) {
        case 'N': estado_.Bloque = field; break;
        case 'G': estado_.Movimiento = field; break;
        case 'T': estado_.Herramienta = field; break;
        case 'F':
        case 'f':
            estado_.Avance = formatUpTo(parseNumber(value).value_or(0), 4);
            estado_.UnidadAvance = TextoNumerado(letter == 'F' ? 550107 : 550108);
            break;
        case 'S':
        case 's':
            estado_.Velocidad = formatFixed(parseNumber(value).value_or(0), 0);
            estado_.UnidadVelocidad = TextoNumerado(letter == 'S' ? 550111 : 550110);
            break;
        case 'M': {
            // Only the integer part of an M code is classed: M3 to M5 go to MCabezal, M8 and M9 to
            // MRefrigerante and anything else, unreadable included, to MOtra, each overwriting
            // what an earlier field of the block set.
            const std::string number = value.substr(0, value.find('.'));
            const int m = parseInteger(number).value_or(-1);
            if (m >= 3 && m <= 5)
                estado_.MCabezal = number;
            else if (m == 8 || m == 9)
                estado_.MRefrigerante = number;
            else
                estado_.MOtra = number;
            break;
        }
        // An 'l' value above 1000000 makes the block's later fields be ignored.
        case 'l': fieldsEnded = parseInteger(value).value_or(0) > 1000000; break;
        default: break;
        }
    }
    // The status goes to the copy alternar_ points at and the flag flips, so copias_ holds the
    // last two blocks read.
    copias_[alternar_ ? 1 : 0] = estado_;
    alternar_ = !alternar_;
    return b;
}

} // namespace talvora
