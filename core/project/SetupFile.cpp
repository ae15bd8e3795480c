/*
 * Builds the text of the engine's set-up file for a project as CRLF-terminated lines collected in
 * a `Lines` buffer. TextoSetup writes a fixed header and [SETUP] block, then calls the section
 * writers in file order: machine, work coordinates, diameter offsets, length offsets, stock and
 * tools. Most machine values are copied as text. Where arithmetic is needed, values go through
 * parseNumber, which falls back to zeros, or through requireNumber, which throws ConversionError.
 * Tool lines are split into blank-separated key=value tokens. Keys starting with "_" feed the
 * offset and default-tool lines but are dropped from [TOOLS]. The project is taken non-const
 * because millStock may rewrite the stock's shape code.
 */
#include "SetupFile.h"

#include "TPRJ.h"

#include "common/Errors.h"
#include "common/IniFile.h"
#include "common/NumberFormat.h"
#include "common/Paths.h"
#include "common/TextHelpers.h"

#include <array>

namespace talvora {

namespace fs = std::filesystem;

namespace {

// Output buffer: each `<<` appends the line plus "\r\n", so `<< ""` writes a blank line, and calls
// chain because the buffer itself is returned.
class Lines {
public:
    Lines& operator<<(const std::string& line)
    {
        text_ += line + "\r\n";
        return *this;
    }
    std::string text() const { return text_; }

private:
    std::string text_;
};

// Each PartirEn call yields the next comma-separated piece of `rest`, and the loop ends once
// `rest` is used up, so an empty value gives no parts at all.
std::vector<std::string> splitCommas(const std::string& value)
{
    std::vector<std::string> parts;
    std::string rest = value;
    while (!rest.empty()) parts.push_back(PartirEn(rest, ','));
    return parts;
}

// An index past the end gives an empty string rather than throwing, so short lists produce empty
// fields in the text.
std::string part(const std::vector<std::string>& parts, size_t index)
{
    return index < parts.size() ? parts[index] : std::string();
}

std::string g(double value) { return formatGeneral(value); }

// Runs of blanks would give empty pieces; they are dropped, so "A=1  B=2" yields two tokens.
std::vector<std::string> tokens(const std::string& line)
{
    std::vector<std::string> result;
    std::string rest = line;
    while (!rest.empty()) {
        std::string token = PartirEn(rest, ' ');
        if (!token.empty()) result.push_back(std::move(token));
    }
    return result;
}

// The value of `key` among the tokens of a tool line (keys compared upper-cased), empty when absent.
std::string tokenValue(const std::string& line, const std::string& key)
{
    // Each token copy is cut at its first "=": the trimmed, upper-cased left part is compared with
    // `key`, and the trimmed rest is the value. The first match wins, so callers pass upper-case
    // keys such as "_CORRECTOR".
    for (std::string token : tokens(line)) {
        const std::string tokenKey = upper(trim(PartirEn(token, '=')));
        if (tokenKey == key) return trim(token);
    }
    return "";
}

std::string controlAnalyser(const TPRJ& project, const fs::path& programFolder)
{
    const fs::path controlIni =
        resolveCaseInsensitive(programFolder / "CONTROLS" / project.Maquina.ControlText / "Control.ini");
    // When the ini has no CONTROL/Anal entry, the built-in default path is returned.
    return IniFile::load(controlIni).readString("CONTROL", "Anal", "\\Controls\\8025T\\8025T.dll");
}

// LimiteMaquina holds six comma-separated values: three minimums, then three maximums. The first
// three are copied verbatim into Machine_Travels0. Machine_Travels is each maximum minus its
// minimum, e.g. "0,0,0,500,400,300" gives [500.000,400.000,300.000].
void machineTravels(Lines& out, const std::string& limits)
{
    const auto parts = splitCommas(limits);
    out << "Machine_Travels0 = [" + part(parts, 0) + "," + part(parts, 1) + "," + part(parts, 2) + "]";
    std::array<double, 6> values{};
    for (size_t i = 0; i < values.size(); ++i) {
        const auto value = parseNumber(part(parts, i));
        // A missing or non-numeric value among the six writes zero travels instead of throwing.
        if (!value) {
            out << "Machine_Travels = [0.000,0.000,0.000]";
            return;
        }
        values[i] = *value;
    }
    out << "Machine_Travels = [" + formatFixed(values[3] - values[0], 3) + "," + formatFixed(values[4] - values[1], 3) +
               "," + formatFixed(values[5] - values[2], 3) + "]";
}

void fixedMachineLines(Lines& out)
{
    for (const char* line :
         {"Default_ABC_modes = +A+B+C", "EnableDogLeg = 0", "RotaryAxis1_ProgrammingLetter = A",
          "RotaryAxis2_ProgrammingLetter = B", "RotaryAxis1_dir = [1.0000000,0.0000000,0.0000000]",
          "RotaryAxis2_dir = [0.0000000,1.0000000,0.0000000]", "RotaryAxis2_pos = [0.0000,0.0000,0.0000]",
          "N_Spindles = 1", "Linear_axix_Sequence = 4", "SpindleName1 = SPINDLE"})
        out << line;
    // Four spindle faces and directions are written even though N_Spindles is 1.
    for (int i = 1; i <= 4; ++i) out << "SpindleFace" + std::to_string(i) + "_pos = [0.0000,0.0000,0.0000]";
    for (int i = 1; i <= 4; ++i) out << "SpindleDirection" + std::to_string(i) + "_pos = [0.000000,0.000000,1.000000]";
    out << "Basement = 0"
        << "MovingPartStock_STLfname = <NONE>";
    for (int i = 1; i <= 5; ++i) out << "MovingPartAxis" + std::to_string(i) + "_STLfname = <NONE>";
    out << "Linear_axis_configuration = [0,0,0]";
    for (int i = 0; i <= 7; ++i) out << "MovingPartsCollisionDetectionRow" + std::to_string(i) + " = [000000000000]";
    out << "MovingPartsCollisionDetectionEpsilon = 0.100000";
}

void machineSection(Lines& out, const TPRJ& project, const fs::path& programFolder)
{
    const TMaquina& m = project.Maquina;
    out << "[MACHINE]"
        << "MCH_file = " + m.Maquina;
    // A machine that is neither mill nor lathe gets an empty Machine_Type.
    out << std::string("Machine_Type = ") + (m.esFresa() ? "MILL" : m.esTorno() ? "LATHE" : "");
    // "-1" writes an empty Units value; any code other than "-1", "0" or "1" writes no Units line
    // at all.
    if (m.Unidad == "-1")
        out << "Units = ";
    else if (m.Unidad == "0")
        out << "Units = MILLIMETERS";
    else if (m.Unidad == "1")
        out << "Units = INCHES";
    machineTravels(out, m.LimiteMaquina);
    out << "RotaryAxis1_Limits = [-360.0000,360.0000]"
        << "RotaryAxis2_Limits = [-360.0000,360.0000]";
    out << "ToolChange_position = [" + m.PosicionCambioHta + "]";
    // Blanks in the analyser path become "*", so the value stays a single blank-free token.
    out << "Control = " + replaceAll(controlAnalyser(project, programFolder), " ", "*");
    fixedMachineLines(out);
    out << "ToolChange_delay = " + m.TiempoCambio;
    out << "LoadUnload_delay = 0.0000"
        << "ClampUnclamp_delay = 0.0000"
        << "M00M01_delay = 0.0000";
    // The same maximum speed is used for both the mill and the lathe spindle.
    out << "Max_MillSpindleSpeed = " + m.VelocidadMaxima << "Max_LatheSpindleSpeed = " + m.VelocidadMaxima;
    out << "Max_ProgrammedFeed = " + m.AvanceMaximo;
    out << "Actual_RFeedXYZAxis = [" + m.AvanceG00 + "," + m.AvanceG00 + "," + m.AvanceG00 + "]";
    out << "Actual_RFeed4thAxis = 10000000000.000"
        << "AxisAcceleration_4thaxis = 0.000"
        << "CycleTime_Linear_Adjust = 1.000"
        << "RotaryAxis2_CoordMode = MODULE_360"
        << "";
}

// Each origin string must split into exactly three comma-separated numbers. Each is written with
// five decimals under the key TOrigen::Clave gives for its index; a non-number throws through
// requireNumber.
void workCoordinates(Lines& out, const TPRJ& project)
{
    out << "[WORK_COORDINATES]";
    for (size_t i = 0; i < project.Origen.Origenes.size(); ++i) {
        const std::string key = TOrigen::Clave(i);
        const auto values = splitCommas(project.Origen.Origenes[i]);
        // Anything but three values (a decimal comma, a missing one) would shift the axes.
        if (values.size() != 3) throw ConversionError(key, project.Origen.Origenes[i]);
        std::string line = key + " =";
        for (const auto& value : values) line += " " + formatFixed(requireNumber(key, trim(value)), 5);
        out << line;
    }
    out << "";
}

// Tool offsets of a mill: corrector number, nominal value and wear, from two keys of each tool line.
void offsetSection(Lines& out, const TPRJ& project, const std::string& header, const std::string& letter,
                   const std::string& valueKey, const std::string& wearKey)
{
    // The header and closing blank line are written for every machine, but offset lines are
    // written only for a mill. A tool line with _CORRECTOR=3, a value of 10 and a wear of -0.1
    // gives "D3 = " followed by 9.9 in up to five decimals. A missing corrector writes "0", and a
    // missing value or wear counts as 0. The sum is taken in single precision.
    out << header;
    if (project.Maquina.esFresa()) {
        for (const auto& line : project.Tools.Lineas) {
            const std::string corrector = tokenValue(line, "_CORRECTOR");
            const std::string value = tokenValue(line, valueKey);
            const std::string wear = tokenValue(line, wearKey);
            const float nominal = value.empty() ? 0.0f : static_cast<float>(requireNumber(valueKey, value));
            const float worn = wear.empty() ? 0.0f : static_cast<float>(requireNumber(wearKey, wear));
            out << letter + (corrector.empty() ? "0" : corrector) + " = " + formatUpTo(nominal + worn, 5);
        }
    }
    out << "";
}

// All six dimensions must be numbers. The key named in a thrown error is the dimension's ini key.
std::array<double, 6> dimensions(const TBruto& stock)
{
    std::array<double, 6> values{};
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = requireNumber(TBruto::kClavesDimension[i], stock.Dimensiones[i]);
    return values;
}

void millStock(Lines& out, TBruto& stock)
{
    // An unset code ("-1") becomes the box code "50" in the project itself, not only in the
    // output.
    if (stock.CodForma == "-1") stock.CodForma = "50";
    const auto& d = stock.Dimensiones;
    const bool vise = stock.Fijacion == "1";
    // Box: the corner is the first three dimensions as text, and the lengths are maximum minus
    // minimum. With dimensions 0,0,0,100,50,20 this gives xyz0=[0,0,0] Lengths=[100,50,20]. A vise
    // adds jaws 20 wide at x=-20 and x=100, starting at y=5 and z=-10, with Lengths=[20,40,20].
    if (stock.CodForma == "50") {
        const auto v = dimensions(stock);
        out << "STOCK=BOX xyz0=[" + d[0] + "," + d[1] + "," + d[2] + "] Lengths=[" + g(v[3] - v[0]) + "," +
                   g(v[4] - v[1]) + "," + g(v[5] - v[2]) + "]";
        if (vise) {
            // The jaw length is computed in single precision, as the engine's files always had it.
            const float jawLength = static_cast<float>(v[4]) - static_cast<float>(v[1]) - 10.0f;
            const std::string lengths = "] Lengths=[20," + g(jawLength) + ",20]";
            out << "STOCK=BOX_FIXT xyz0=[" + g(v[0] - 20) + "," + g(v[1] + 5) + "," + g(v[2] - 10) + lengths;
            out << "STOCK=BOX_FIXT xyz0=[" + g(v[3]) + "," + g(v[1] + 5) + "," + g(v[2] - 10) + lengths;
        }
        return;
    }
    static const char* const kCylinders[] = {"STOCK=CYLINDER_X xyz0=[", "STOCK=CYLINDER_Y xyz0=[",
                                             "STOCK=CYLINDER_Z xyz0=["};
    // Codes 51 to 53 are cylinders along X, Y and Z, built from dimension texts that are never
    // parsed. Any other code writes no stock line, although a vise still writes a small
    // placeholder fixture box.
    const auto code = parseInteger(stock.CodForma);
    if (code && *code >= 51 && *code <= 53)
        out << kCylinders[*code - 51] + d[0] + "," + d[1] + "," + d[2] + "] Diameter=" + d[4] + " Height=" + d[3];
    if (vise) out << "STOCK=BOX_FIXT xyz0=[5,5,5] Lengths=[5,5,5]";
}

// Writes a Z cylinder centred on the axis. With ZMin 0, ZMax 100 and outer diameter 50 it gives
// xyz0=[-25,-25,0] Diameter=50 Height=100. A bore of length 30 and diameter 20 starts at z=70, so
// it opens at the top face. A chuck gives Diameter=65, xyz0=[-32.5,-32.5,0] and Height=30.
void latheStock(Lines& out, const TBruto& stock)
{
    const auto& d = stock.Dimensiones;
    const auto v = dimensions(stock);
    const double zmin = v[0], zmax = v[1], dext = v[2], length = v[3], dint = v[4];
    out << "STOCK=CYLINDER_Z xyz0=[" + g(-dext / 2) + "," + g(-dext / 2) + "," + d[0] + "] Diameter=" + d[2] +
               " Height=" + g(zmax - zmin);
    // A bore is written only when both its length and its diameter are positive.
    if (length > 0 && dint > 0)
        out << "STOCK=CYLHOLE_Z xyz0=[" + g(-dint / 2) + "," + g(-dint / 2) + "," + g(zmax - length) +
                   "] Diameter=" + d[4] + " Height=" + d[3];
    if (stock.Fijacion == "1")
        out << "STOCK=ZCYL_FIXT xyz0=[" + g(-1.3 * dext / 2) + "," + g(-1.3 * dext / 2) + "," + d[0] +
                   "] Diameter=" + g(1.3 * dext) + " Height=" + g(0.3 * zmax);
}

void stockSection(Lines& out, TPRJ& project)
{
    out << "[STOCK]"
        << "STK_file = <NONE>";
    // A machine that is neither mill nor lathe gets no stock shape lines.
    if (project.Maquina.esFresa())
        millStock(out, project.Bruto);
    else if (project.Maquina.esTorno())
        latheStock(out, project.Bruto);

    // Origin_Relocation is the machine zero minus the preferred origin on each axis, e.g.
    // "0,0,500" and "0,0,100" give [0,0,400]. A missing or non-numeric component throws.
    const auto zero = splitCommas(project.Maquina.CeroMaquina);
    const auto origin = splitCommas(project.Maquina.OrigenPref);
    std::string relocation = "Origin_Relocation = [";
    for (size_t i = 0; i < 3; ++i) {
        const double difference =
            requireNumber("CeroMaquina", part(zero, i)) - requireNumber("OrigenPref", part(origin, i));
        relocation += (i ? "," : "") + g(difference);
    }
    out << relocation + "]";
    out << "Machine_Datum = [" + part(zero, 0) + "," + part(zero, 1) + "," + part(zero, 2) + "]";
    out << "Rotation_Mode = 0"
        << "Rotation_Matrix0 = [1.0000,0.0000,0.0000]"
        << "Rotation_Matrix1 = [0.0000,1.0000,0.0000]"
        << "Rotation_Matrix2 = [0.0000,0.0000,1.0000]"
        << "";
}

// Underscore keys are dropped from the written tokens. A token that starts with TOOL (any case)
// and contains ":" keeps only the part before the ":". Each token is followed by a blank.
void toolsSection(Lines& out, const TPRJ& project)
{
    out << "[TOOLS]";
    for (const auto& line : project.Tools.Lineas) {
        std::string written;
        for (std::string token : tokens(line)) {
            // tokens() never yields an empty string, so front() always has a character to read.
            if (token.front() == '_') continue;
            if (istartsWith(token, "TOOL") && token.find(':') != std::string::npos) token = PartirEn(token, ':');
            written += token + " ";
        }
        out << written;
    }
    // The default tool comes from the first line only. For example, _NumHta=4 with _Corrector=2
    // gives "Default_Tool = T4.2", and an absent value writes "0".
    if (!project.Tools.Lineas.empty()) {
        const std::string& first = project.Tools.Lineas.front();
        const std::string number = tokenValue(first, "_NUMHTA");
        const std::string corrector = tokenValue(first, "_CORRECTOR");
        out << "Default_Tool = T" + (number.empty() ? "0" : number) + "." + (corrector.empty() ? "0" : corrector);
    }
    out << "";
}

} // namespace

// The section order below is the order they appear in the file. The machine section reads
// Control.ini from disk, and the later sections can throw before any text is returned.
std::string TextoSetup(TPRJ& project, const fs::path& programFolder)
{
    Lines out;
    out << ";*SETUP FILE  (v2.2, August 1998)"
        << "";
    out << "[SETUP]"
        << "Units = MILLIMETERS"
        << "CMS_SubDivision = AUTOMATIC"
        << "";
    machineSection(out, project, programFolder);
    workCoordinates(out, project);
    offsetSection(out, project, "[DIAMETER_OFFSET]", "D", "_D", "_DESGR");
    offsetSection(out, project, "[LENGTH_OFFSET]", "H", "_H", "_DESGL");
    stockSection(out, project);
    toolsSection(out, project);
    return out.text();
}

} // namespace talvora
