/*
 * Simulates a milling program line by line and writes each motion, dwell, tool-change or M block
 * as a three-line work-file record: fields, end point and arc centre. Both points are written
 * relative to the active origin. Ejecutar feeds the lines to Bloque, which splits each line into
 * words with Palabrear and applies them to a copy of the modal state. It checks that copy against
 * the project limits before assigning it to state_. Errors go through Fallo to the error file, and
 * goOn_ decides whether later lines are still simulated.
 */
#include "CalculadoraFresa.h"
#include "ErrorCode.h"

#include "common/NumberFormat.h"
#include "common/TextHelpers.h"

#include <algorithm>
#include <cmath>

namespace talvora::standins {

namespace {

constexpr double kArcTolerance = 0.1; // mm the start and end radii of an arc may differ
// Values of five integer digits at most, as the controls accept; larger ones would overflow the
// processors' counts of 0.0001 mm.
constexpr double kLargestValue = 100000;

bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }
bool isNumberChar(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-'; }

std::string coordinate(double value)
{
    // The text is right-aligned in ten characters, and a longer text is left as it is. "-0.0000"
    // becomes "0.0000", so a tiny negative value prints no sign.
    std::string text = formatFixed(value, 4);
    if (text == "-0.0000") text = "0.0000";
    return std::string(text.size() < 10 ? 10 - text.size() : 0, ' ') + text;
}

// In-plane axes (a, b) ordered so that G2 turns clockwise seen from the third axis c.
struct Ejes {
    int a, b, c;
};
Ejes ejesDelPlano(int plano)
{
    switch (plano) {
    case 2: return {2, 0, 1};  // G18: Z, X around Y
    case 3: return {1, 2, 0};  // G19: Y, Z around X
    default: return {0, 1, 2}; // G17: X, Y around Z
    }
}

constexpr char kAxisLetters[3] = {'X', 'Y', 'Z'};
constexpr char kCentreLetters[3] = {'I', 'J', 'K'};
constexpr std::string_view kKnownAddresses = "DFGIJKMNQRSTXYZ";

} // namespace

CalculadoraFresa::CalculadoraFresa(Opciones opciones, const ProyectoFresa& proyecto, std::filesystem::path prj,
                                   const std::array<OrigenCalculo, 8>& origenes, ErrorFile& errores,
                                   std::ostream& trabajo, const std::atomic<bool>& cancelar)
    : options_(opciones), project_(proyecto), prj_(std::move(prj)), origins_(origenes), errors_(errores), out_(trabajo),
      cancel_(cancelar)
{
    state_.porMinuto = project_.avancePorMinuto;
    state_.velocidad = project_.velocidad;
    // The project feed is per minute; when the project works per revolution it is divided by the
    // speed. Example: 200 at speed 1000 is stored as 0.2.
    state_.avance = project_.avancePorMinuto ? project_.avance : project_.avance / project_.velocidad;
    state_.origen = project_.origen;
    // Positions are kept with the origin included; Escribir subtracts it again on output.
    for (int i = 0; i < 3; ++i) state_.actual[i] = project_.posicion[i] + project_.origen[i];
    state_.centro = state_.actual;
}

bool CalculadoraFresa::Fallo(int codigo)
{
    // Fallo always returns false so that callers can return it directly. A false from report
    // clears goOn_ and stops the simulation.
    if (!errors_.report(line_, codigo)) goOn_ = false;
    return false;
}

void CalculadoraFresa::Ejecutar(std::istream& programa)
{
    long counted = 0;
    bool first = true;
    std::string text;
    // Nothing more can reach a work file that failed a write.
    while (!cancel_ && out_ && std::getline(programa, text)) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        // Lines starting with % are skipped before they are counted, so line_ numbers program
        // lines only.
        if (!text.empty() && text[0] == '%') continue; // headers are not program lines
        line_ = ++counted;
        if (first) {
            first = false;
            // The project's start tool must exist like any tool the program calls.
            if (project_.herramienta > 0) {
                // The check runs on a copy, so a failed lookup leaves state_ as it was. When the
                // error file lets the run go on, the program runs without the start tool.
                Estado start = state_;
                if (ComprobarHerramienta(start, project_.herramienta, project_.corrector))
                    state_ = start;
                else if (!goOn_)
                    return;
            }
        }
        if (Bloque(text) == Seguir::No) return;
    }
}

bool CalculadoraFresa::ComprobarHerramienta(Estado& nuevo, int herramienta, int corrector)
{
    if (herramienta == 0) { // T0 unloads the tool
        nuevo.herramienta = 0;
        nuevo.corrector = 0;
        return true;
    }
    switch (BuscarHerramienta(prj_, herramienta, corrector)) {
    case BusquedaHerramienta::SinProyecto: return Fallo(err::ProjectNotOpened);
    case BusquedaHerramienta::NoEncontrada: return Fallo(err::ToolNotFound);
    case BusquedaHerramienta::Encontrada: break;
    }
    // tCambiada stays set until CamposModales writes the T field, so two changes before the next
    // record still give one T field.
    nuevo.tCambiada = nuevo.herramienta != herramienta || nuevo.corrector != corrector || nuevo.tCambiada;
    nuevo.herramienta = herramienta;
    nuevo.corrector = corrector;
    return true;
}

bool CalculadoraFresa::Palabrear(const std::string& linea, Palabras& palabras, std::vector<int>& g, std::vector<int>& m)
{
    // Everything after the first ';' is a comment.
    std::string code = linea.substr(0, linea.find(';'));
    // Comments in brackets are removed; where brackets hold parametric statements they are refused.
    for (size_t open; (open = code.find('(')) != std::string::npos;) {
        if (!options_.parentesisComentario) return Fallo(err::ParametricNotAvailable);
        size_t close = code.find(')', open);
        if (close == std::string::npos) return Fallo(err::Syntax);
        code.erase(open, close - open + 1);
    }
    size_t i = !code.empty() && code[0] == '/' ? 1 : 0; // block skip is not simulated: the block runs
    while (i < code.size()) {
        char c = code[i];
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        if (isLower(c)) return Fallo(err::LowerCase);
        // '=' and 'P' start parametric statements and are refused with their own code before the
        // general address check.
        if (c == '=' || c == 'P') return Fallo(err::ParametricNotAvailable);
        if (!isUpper(c) || kKnownAddresses.find(c) == std::string_view::npos) return Fallo(err::Syntax);
        // Blanks may stand between an address and its value, so "X 10" reads as X10.
        size_t start = ++i;
        while (i < code.size() && (code[i] == ' ' || code[i] == '\t')) ++i;
        start = i;
        while (i < code.size() && isNumberChar(code[i])) ++i;
        // The value is the whole run of digits, points and signs, and only the parse below decides
        // whether it is a number.
        std::string value = code.substr(start, i - start);
        if (value.empty()) return Fallo(err::Syntax);
        // G and M words may repeat within a block and keep their order. Any other address may
        // appear only once.
        if (c == 'G' || c == 'M') {
            auto number = parseInteger(value);
            if (!number || *number < 0) return Fallo(err::Syntax);
            (c == 'G' ? g : m).push_back(*number);
            continue;
        }
        // A T with a point holds tool and corrector, as in T3.2, and is checked by
        // HerramientaDeTexto; without a point it must be an integer.
        if (c == 'T') {
            if (value.find('.') == std::string::npos ? !parseInteger(value) : !HerramientaDeTexto(value))
                return Fallo(err::Syntax);
        } else if (c == 'N' || c == 'D') {
            if (!parseInteger(value)) return Fallo(err::Syntax);
        } else if (auto number = parseNumber(value); !number || std::abs(*number) >= kLargestValue) {
            return Fallo(err::Syntax);
        }
        if (!palabras.emplace(c, value).second) return Fallo(err::Syntax); // the same address twice
    }
    return true;
}

CalculadoraFresa::Seguir CalculadoraFresa::Bloque(const std::string& linea)
{
    Palabras words;
    std::vector<int> gs, ms;
    // A failed block returns Si when the error file lets the run go on, and the next line is then
    // simulated. Each failure pairs Fallo with abandon through the comma operator.
    auto abandon = [this] { return goOn_ ? Seguir::Si : Seguir::No; };
    if (!Palabrear(linea, words, gs, ms)) return abandon();
    if (words.empty() && gs.empty() && ms.empty()) return Seguir::Si; // empty line or only a comment

    // All changes go to next, and state_ is replaced only further down, so a block refused by
    // these checks leaves the modal state as it was.
    Estado next = state_;
    int motion = -1;
    bool dwell = false;
    bool selectsCompensation = false;
    bool machineCoordinates = false; // G53: this block's absolute coordinates are in the G53 record's frame
    int cycle = -1;
    for (int g : gs) {
        switch (g) {
        case 0:
        case 1:
        case 2:
        case 3:
            // Two different motion codes in one block are a syntax error; repeating the same code
            // is accepted.
            if (motion != -1 && motion != g) return Fallo(err::Syntax), abandon();
            motion = g;
            break;
        case 4: dwell = true; break;
        case 17:
        case 18:
        // G17, G18 and G19 become planes 1, 2 and 3, the numbers ejesDelPlano expects.
        case 19: next.plano = g - 16; break;
        case 40: next.compRadio = 0; break;
        case 41:
        case 42:
            next.compRadio = g - 40;
            selectsCompensation = true;
            break;
        case 43: next.compLong = 1; break;
        case 44: next.compLong = 0; break;
        case 53: machineCoordinates = true; break;
        case 54:
        case 55:
        case 56:
        case 57:
        case 58:
        case 59: {
            // The origin record's values, negated, become the active origin; the tool does not move.
            const OrigenCalculo& record = origins_[static_cast<size_t>(g - 53)];
            std::array<double, 3> origin{-record.x, -record.y, -record.z};
            for (int i = 0; i < 3; ++i) {
                next.actual[i] += origin[i] - next.origen[i];
                next.centro[i] += origin[i] - next.origen[i];
            }
            next.origen = origin;
            break;
        }
        // G70 makes every later length word be multiplied by 25.4.
        case 70: next.factor = 25.4; break;
        case 71: next.factor = 1; break;
        case 90: next.incremental = false; break;
        case 91: next.incremental = true; break;
        case 80:
        case 81:
        case 82:
        case 83:
        case 84:
        case 85:
        case 86:
        case 87:
        case 88:
        case 89:
            if (cycle != -1) return Fallo(err::Syntax), abandon();
            cycle = g;
            break;
        case 98:
        case 99: next.volverInicial = g == 98; break;
        case 94: next.porMinuto = true; break;
        case 95: next.porMinuto = false; break;
        // Any G not listed above refuses the whole block.
        default: return Fallo(err::UnknownGFunction), abandon();
        }
    }
    if (motion != -1) next.movimiento = motion;
    // Radius compensation may not be selected on an arc, whether the block names G2 or G3 itself
    // or keeps one from an earlier block.
    if (selectsCompensation &&
        (motion == 2 || motion == 3 || (motion == -1 && (next.movimiento == 2 || next.movimiento == 3))))
        return Fallo(err::CompensationOnArc), abandon();

    if (auto s = words.find('S'); s != words.end()) {
        // The dereference relies on Palabrear, which already accepted this value with parseNumber.
        double speed = *parseNumber(s->second);
        if (speed < 0) return Fallo(err::NegativeSpeed), abandon();
        if (speed > project_.velocidadMaxima) return Fallo(err::SpeedTooHigh), abandon();
        if (speed < project_.velocidadMinima) return Fallo(err::SpeedTooLow), abandon();
        next.sCambiada = next.sCambiada || speed != next.velocidad;
        next.velocidad = speed;
    }
    if (auto f = words.find('F'); f != words.end()) {
        double feed = *parseNumber(f->second);
        if (feed < 0) return Fallo(err::NegativeFeed), abandon();
        // A per-minute feed is scaled by factor and must exceed 1. A per-revolution feed is
        // checked as feed times speed against the maximum: f0.2 at S1000 counts as 200.
        if (next.porMinuto) {
            feed *= next.factor;
            if (feed <= 1) return Fallo(err::FeedTooLow), abandon();
            if (feed > project_.avanceMaximo) return Fallo(err::FeedTooHigh), abandon();
        } else {
            if (next.velocidad <= 0) return Fallo(err::SpeedTooLow), abandon();
            if (feed * next.velocidad > project_.avanceMaximo) return Fallo(err::FeedTooHigh), abandon();
        }
        next.fCambiada = next.fCambiada || feed != next.avance;
        next.avance = feed;
    }
    // Switching between per minute and per revolution rewrites the feed field even when the number
    // is unchanged.
    if (next.porMinuto != state_.porMinuto) next.fCambiada = true;
    if (words.count('T') || words.count('D')) {
        int tool = next.herramienta;
        int corrector = next.corrector;
        if (auto t = words.find('T'); t != words.end()) {
            if (auto both = HerramientaDeTexto(t->second)) {
                if (words.count('D')) return Fallo(err::Syntax), abandon(); // two correctors
                std::tie(tool, corrector) = *both;
            } else {
                tool = *parseInteger(t->second);
                corrector = tool; // a tool without corrector uses its own number
            }
        }
        if (auto d = words.find('D'); d != words.end()) corrector = *parseInteger(d->second);
        if (tool < 0 || corrector < 0) return Fallo(err::Syntax), abandon();
        if (!ComprobarHerramienta(next, tool, corrector)) return abandon();
    }

    // A block without N is labelled N-1 in the output.
    std::string label = "N-1";
    if (auto n = words.find('N'); n != words.end()) label = "N" + std::to_string(*parseInteger(n->second));

    bool hasAxis = words.count('X') || words.count('Y') || words.count('Z');
    bool hasCentre = words.count('I') || words.count('J') || words.count('K') || words.count('R');
    bool arc = next.movimiento == 2 || next.movimiento == 3;
    // M2 and M30 end the program: Bloque returns No after the block has been written.
    bool ends = std::any_of(ms.begin(), ms.end(), [](int m) { return m == 2 || m == 30; });
    std::string mFields;
    for (int m : ms) mFields += "M" + std::to_string(m) + ",";

    if (words.count('Q') && cycle <= 80) return Fallo(err::Syntax), abandon(); // Q belongs to cycle blocks
    // A ciclo.g of 0 means that no cycle is active.
    if (cycle == 80) next.ciclo.g = 0;
    if (cycle > 80) {
        if (motion != -1 || dwell) return Fallo(err::Syntax), abandon();
        if (!DefinirCiclo(next, cycle, words)) return abandon();
    }
    // Within a cycle a block that names a point of the plane (or the cycle itself) makes it there.
    if (next.ciclo.g != 0 && motion == -1 && !dwell && (cycle > 80 || words.count('X') || words.count('Y'))) {
        // A missing axis keeps its current position. X and Y follow G91 and the inch factor as in
        // motion blocks; Z is not read here.
        double xy[2];
        for (int i = 0; i < 2; ++i) {
            auto word = words.find(kAxisLetters[i]);
            const double value = word == words.end() ? 0 : *parseNumber(word->second) * next.factor;
            xy[i] = word == words.end() ? next.actual[i] : next.incremental ? next.actual[i] + value : value;
        }
        if (!EjecutarCiclo(next, label + ",l" + std::to_string(line_) + ",", xy[0], xy[1])) return abandon();
        // The M functions of a cycle block get their own record at the position in state_.
        if (!ms.empty()) Escribir(state_, label + ",l" + std::to_string(line_) + "," + mFields, state_.actual);
        return ends ? Seguir::No : Seguir::Si;
    }
    if (dwell) {
        // A dwell may not move, so G4 with a motion code or an axis word is refused. K gives the
        // seconds, or 0 when absent.
        if (motion != -1 || hasAxis) return Fallo(err::Syntax), abandon();
        double seconds = words.count('K') ? *parseNumber(words.at('K')) : 0;
        std::string fields = label + ",l" + std::to_string(line_) + ",t" + formatFixed(seconds, 4) + ",";
        state_ = next;
        Escribir(state_, fields + mFields, state_.actual);
        return ends ? Seguir::No : Seguir::Si;
    }
    // An arc may be given by centre words alone: G2 I10 with no axis word is a full circle back to
    // the start.
    if (hasAxis || (arc && hasCentre)) {
        if (next.herramienta == 0) return Fallo(err::NoTool), abandon();
        // A rapid G0 needs no feed; any other motion needs a positive feed and, when per
        // revolution, a positive speed.
        if (next.movimiento != 0) {
            if (!next.porMinuto && next.velocidad <= 0) return Fallo(err::SpeedTooLow), abandon();
            if (next.avance <= 0) return Fallo(err::FeedTooLow), abandon();
        }
        std::array<double, 3> target = next.actual;
        for (int i = 0; i < 3; ++i) {
            auto word = words.find(kAxisLetters[i]);
            if (word == words.end()) continue;
            double value = *parseNumber(word->second) * next.factor;
            if (next.incremental) {
                target[i] = next.actual[i] + value;
            } else if (machineCoordinates) {
                const OrigenCalculo& machine = origins_[0];
                double machineOrigin[3] = {-machine.x, -machine.y, -machine.z};
                target[i] = value + next.origen[i] - machineOrigin[i];
            } else {
                target[i] = value;
            }
        }
        if (arc && !Arco(next, words, target, next.movimiento)) return abandon();
        // CamposModales clears the changed flags in next before next becomes state_, so S, F and T
        // are written only in the first record after a change.
        std::string fields = label + ",l" + std::to_string(line_) + ",G" + std::to_string(next.movimiento) + "," +
                             CamposModales(next) + mFields;
        next.actual = target;
        state_ = next;
        Escribir(state_, fields, state_.actual);
    } else if (hasCentre) {
        return Fallo(err::Syntax), abandon(); // centre words without an arc
    } else {
        state_ = next;
        // A block without movement writes a record only for M functions or a pending tool change,
        // at the unchanged position.
        if (!ms.empty() || state_.tCambiada)
            Escribir(state_, label + ",l" + std::to_string(line_) + "," + CamposModales(state_) + mFields,
                     state_.actual);
    }
    return ends ? Seguir::No : Seguir::Si;
}

bool CalculadoraFresa::Arco(Estado& nuevo, const Palabras& palabras, const std::array<double, 3>& destino,
                            int movimiento)
{
    Ejes axes = ejesDelPlano(nuevo.plano);
    const std::array<double, 3>& start = nuevo.actual;
    double sa = start[axes.a], sb = start[axes.b];
    double ea = destino[axes.a], eb = destino[axes.b];
    double ca, cb;
    // With R the centre lies on the perpendicular bisector of the chord, at h = sqrt(R² -
    // (chord/2)²). Example: in the XY plane, start (0,0), end (10,0), R10 and G3 give side 1 and a
    // centre of (5, 8.660).
    if (auto r = palabras.find('R'); r != palabras.end()) {
        double radius = *parseNumber(r->second) * nuevo.factor;
        double da = ea - sa, db = eb - sb;
        double chord = std::hypot(da, db);
        // The chord may exceed the diameter by up to kArcTolerance. h is then 0 and the centre is
        // the midpoint of the chord.
        if (chord < 1e-9 || radius == 0 || chord > 2 * std::abs(radius) + kArcTolerance) return Fallo(err::ArcMismatch);
        double half = chord / 2;
        double h = half < std::abs(radius) ? std::sqrt(radius * radius - half * half) : 0;
        // Centre left of the chord for a counter-clockwise arc of up to half a turn (R > 0).
        double side = (movimiento == 3) == (radius > 0) ? 1 : -1;
        ca = sa + da / 2 - side * h * db / chord;
        cb = sb + db / 2 + side * h * da / chord;
    } else {
        bool any = false;
        double offsets[3] = {0, 0, 0};
        for (int i = 0; i < 3; ++i) {
            if (auto w = palabras.find(kCentreLetters[i]); w != palabras.end()) {
                offsets[i] = *parseNumber(w->second) * nuevo.factor;
                // An offset along the third axis alone does not define a centre in the plane.
                if (i != axes.c) any = true;
            }
        }
        if (!any) return Fallo(err::ArcWithoutCentre);
        ca = sa + offsets[axes.a];
        cb = sb + offsets[axes.b];
        double startRadius = std::hypot(sa - ca, sb - cb);
        double endRadius = std::hypot(ea - ca, eb - cb);
        // Start and end radii may differ by at most kArcTolerance, and a zero start radius is
        // refused.
        if (startRadius < 1e-9 || std::abs(startRadius - endRadius) > kArcTolerance) return Fallo(err::ArcMismatch);
    }
    nuevo.centro[axes.a] = ca;
    nuevo.centro[axes.b] = cb;
    // The centre takes the start's third coordinate, so a helical move shows its centre at the
    // starting height.
    nuevo.centro[axes.c] = start[axes.c];
    return true;
}

std::string CalculadoraFresa::CamposModales(Estado& e) const
{
    std::string fields =
        "A" + std::to_string(e.plano) + ",R" + std::to_string(e.compRadio) + ",L" + std::to_string(e.compLong) + ",";
    if (e.sCambiada) fields += "S" + formatFixed(e.velocidad, 3) + ",";
    // F marks a per-minute feed and f a per-revolution feed, the two letters the processor reads
    // back.
    if (e.fCambiada) fields += (e.porMinuto ? "F" : "f") + formatFixed(e.avance, 4) + ",";
    if (e.tCambiada) fields += "T" + std::to_string(e.herramienta) + "." + std::to_string(e.corrector) + ",";
    e.sCambiada = e.fCambiada = e.tCambiada = false;
    return fields;
}

void CalculadoraFresa::Escribir(const Estado& e, const std::string& campos, const std::array<double, 3>& punto)
{
    // Lines end in CR LF and coordinates are separated by five blanks; the processor's reader
    // accepts both.
    out_ << campos << "\r\n";
    out_ << coordinate(punto[0] - e.origen[0]) << "     " << coordinate(punto[1] - e.origen[1]) << "     "
         << coordinate(punto[2] - e.origen[2]) << "\r\n";
    // Blocks that are not arcs still write a centre line, holding the last centre that was set.
    out_ << coordinate(e.centro[0] - e.origen[0]) << "     " << coordinate(e.centro[1] - e.origen[1]) << "     "
         << coordinate(e.centro[2] - e.origen[2]) << "\r\n";
}

} // namespace talvora::standins
