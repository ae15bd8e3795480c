/*
 * Converts the tool lines of a set-up file into the engine's tool file. Each line is split into
 * key=value tokens, and its Type picks a kind number. Kinds below 10 become a milling record of
 * text fields; the others are packed into a 264-byte insert record, described by the injected
 * callback and renumbered into record codes. EscribirFicheroHerramientas converts each line after
 * [TOOLS] with its 0-based index and streams the texts out. It throws on file failures and returns
 * false on conversion failures.
 */
#include "ToolFile.h"

#include "common/Errors.h"
#include "common/NumberFormat.h"
#include "common/TextHelpers.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace talvora {
namespace {

// Kinds below 10 are milling cutters and kinds from 1001 are lathe inserts; ConvertirHerramienta
// picks the record format by that split.
const std::map<std::string, int>& toolKinds()
{
    static const std::map<std::string, int> kinds = {
        {"FLAT", 1},           {"BALL", 2},        {"BULL", 3},      {"DRILL", 4},         {"RADIUS", 5},
        {"SPHERE", 6},         {"CHAMFER", 7},     {"DOVE", 8},      {"TAPPER_BALL", 9},   {"DIAMOND", 1001},
        {"NTG", 1002},         {"TRIANGLE", 1003}, {"SQUARE", 1004}, {"PENTAGONAL", 1005}, {"HEXAGONAL", 1006},
        {"BALL_GROOVE", 1007}, {"GROOVING", 1009}, {"BUTTON", 1010}, {"THREAD", 1011},     {"LTH-DRILL", 1012},
    };
    return kinds;
}

struct Token {
    std::string key;
    std::string value;
};

// Any word without '=' rejects the whole line; the key ends at the first '=', so a value may hold
// further '='. An empty line gives no tokens.
std::optional<std::vector<Token>> splitTokens(const std::string& line)
{
    std::vector<Token> tokens;
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
        const size_t equals = word.find('=');
        if (equals == std::string::npos) return std::nullopt;
        tokens.push_back({word.substr(0, equals), word.substr(equals + 1)});
    }
    return tokens;
}

// The milling record: every field a text, as the tool file writes it.
struct MillingRecord {
    std::string name, kind, partNumber, color;
    // Numeric fields start as "0", so a missing token writes 0; holderHeight and axisDir start
    // empty because they are written only when given.
    std::string D = "0", cornerR = "0", tipR = "0", F = "0", angle = "0", beta = "0", H = "0", shankD = "0",
                shankH = "0", holderType = "0", holderD = "0", holderCornerR = "0", holderTipR = "0", holderAlpha = "0",
                holderHeight, axisDir;
};

// These codes equal the tool kind numbers of the same shapes in toolKinds; any other holder,
// SIMPLEBAR included, gives 0.
int holderTypeCode(const std::string& type)
{
    if (type == "FLAT") return 1;
    if (type == "BALL") return 2;
    if (type == "BULL") return 3;
    if (type == "CHAMFER") return 7;
    return 0;
}

std::optional<std::string> millingText(int index, int kind, const std::vector<Token>& tokens)
{
    MillingRecord r;
    r.kind = std::to_string(kind);
    std::string typeName;
    for (const Token& t : tokens) {
        const std::string& k = t.key;
        const std::string& v = t.value;
        if (k == "Tool")
            r.name = v;
        else if (k == "Type")
            typeName = v;
        else if (k == "Part_number") {
            // An empty Part_number stays unset, so it adds no field.
            if (!v.empty()) r.partNumber = v;
        } else if (k == "color")
            r.color = v;
        else if (k == "D")
            r.D = v;
        else if (k == "Corner_r")
            r.cornerR = v;
        else if (k == "Tip_R")
            r.tipR = v;
        else if (k == "F")
            r.F = v;
        else if (k == "Alpha") {
            const std::optional<double> alpha = parseNumber(v);
            if (!alpha) return std::nullopt;
            // Alpha=35 is stored as (180 - 35) / 2 = 72.5; a non-numeric Alpha fails the whole
            // tool.
            r.angle = formatGeneral((180.0 - *alpha) / 2.0);
        } else if (k == "Beta")
            r.beta = v;
        else if (k == "H")
            r.H = v;
        else if (k == "Shank_D")
            r.shankD = v;
        else if (k == "Shank_H")
            r.shankH = v;
        else if (k == "H_Type")
            r.holderType = std::to_string(holderTypeCode(v));
        else if (k == "H_D")
            r.holderD = v;
        else if (k == "H_Corner_r")
            r.holderCornerR = v;
        else if (k == "H_Tip_R")
            r.holderTipR = v;
        else if (k == "H_Alpha")
            r.holderAlpha = v;
        else if (k == "H_Height")
            r.holderHeight = v;
        else if (k == "Axis_Dir")
            r.axisDir = v;
    }
    // The tool's tip radius falls back to the holder's when it is "0"; the test compares text, so
    // "0.0" counts as set.
    const std::string tip = r.tipR != "0" ? r.tipR : r.holderTipR != "0" ? r.holderTipR : "0";
    // Without an Alpha, the angle defaults by type: 67.5 for FLAT and 74.5 for any other.
    const std::string angle = r.angle != "0" ? r.angle : typeName == "FLAT" ? "67.50000" : "74.50000";
    // The record number is 20000 plus the index, so tool 3 gives 20003; the name and kind follow
    // it.
    std::vector<std::string> fields = {std::to_string(20000 + index), r.name, r.kind};
    // Fields are positional, so when a part number is present every field after it moves one
    // place.
    if (!r.partNumber.empty()) fields.push_back(r.partNumber);
    for (const std::string* f : std::initializer_list<const std::string*>{
             &r.D, &r.cornerR, &tip, &r.F, &angle, &r.beta, &r.H, &r.shankD, &r.shankH, &r.holderType, &r.holderD,
             &r.holderCornerR, &r.holderTipR, &r.holderAlpha})
        fields.push_back(*f);
    if (!r.holderHeight.empty()) fields.push_back(r.holderHeight);
    if (!r.axisDir.empty()) fields.push_back(r.axisDir);
    // A "*name" line, then one line of blank-separated fields, each ending in CRLF.
    std::string text = "*" + r.name + "\r\n";
    for (size_t i = 0; i < fields.size(); ++i) text += (i ? " " : "") + fields[i];
    return text + "\r\n";
}

// Little-endian on any host: byte i holds bits 8i to 8i+7, so 0x01020304 is stored as 04 03 02 01.
void putInt(RegistroInserto& record, size_t offset, std::int32_t value)
{
    const auto u = static_cast<std::uint32_t>(value);
    for (size_t i = 0; i < 4; ++i) record[offset + i] = static_cast<std::uint8_t>(u >> (8 * i));
}

void putFloat(RegistroInserto& record, size_t offset, float value)
{
    std::uint32_t bits;
    // The float's bit pattern, copied with memcpy, goes through putInt so it is stored
    // little-endian as well.
    std::memcpy(&bits, &value, sizeof bits);
    putInt(record, offset, static_cast<std::int32_t>(bits));
}

void putText(RegistroInserto& record, size_t offset, size_t size, const std::string& text)
{
    // At most size - 1 bytes are copied into the zero-filled record, so a zero byte always follows
    // the text and a longer text is cut.
    const size_t n = std::min(text.size(), size - 1);
    std::memcpy(record.data() + offset, text.data(), n);
}

// Fills the insert record from the line; false on a value that is not a number.
bool fillInsert(RegistroInserto& record, int kind, const std::vector<Token>& tokens)
{
    // Zero-filling first makes fields without a token read as 0 and keeps texts terminated; the
    // kind takes the first four bytes.
    record.fill(0);
    putInt(record, 0, kind);
    static const std::map<std::string, size_t> floats = {
        {"Orient.", 192}, {"IC", 196},      {"r", 200},     {"Alpha", 204},  {"Height", 208}, {"H_Width", 216},
        {"H_Clr_X", 220}, {"H_Clr_Z", 224}, {"H_Ang", 228}, {"H_Hght", 232}, {"H_minD", 236}};
    for (const Token& t : tokens) {
        const std::string& k = t.key;
        const std::string& v = t.value;
        if (auto f = floats.find(k); f != floats.end()) {
            const std::optional<double> number = parseNumber(v);
            if (!number) return false;
            putFloat(record, f->second, static_cast<float>(*number));
        } else if (k == "Tool") {
            putText(record, 4, 16, v);
        } else if (k == "Part_number") {
            putText(record, 36, 40, v);
        } else if (k == "color" || k == "Quadrant") {
            const std::optional<int> number = parseInteger(v);
            if (!number) return false;
            // color and Quadrant share the integer parse and differ only in offset.
            putInt(record, k == "color" ? 76 : 180, *number);
        } else if (k == "Turret") {
            // Stores the code of the first character, or 0 when the value is empty.
            putInt(record, 188, v.empty() ? 0 : static_cast<unsigned char>(v.front()));
        } else if (k == "H_Type") {
            // Only the exact value NONE stores 0; any other value stores 1.
            putInt(record, 212, v == "NONE" ? 0 : 1);
        } else if (k == "P.Pnt") {
            // The first and last characters are dropped around the comma: "(1.5,2)" gives x 1.5
            // and y 2.
            const size_t comma = v.find(',');
            if (comma == std::string::npos || v.size() < 2) return false;
            const std::optional<double> x = parseNumber(v.substr(1, comma - 1));
            const std::optional<double> y = parseNumber(v.substr(comma + 1, v.size() - comma - 2));
            if (!x || !y) return false;
            putFloat(record, 256, static_cast<float>(*x));
            putFloat(record, 260, static_cast<float>(*y));
        }
    }
    return true;
}

// Renumbers the engine's insert description into tool-file records.
std::optional<std::string> rewriteInsert(int index, const std::string& name, const std::string& description)
{
    // Each closing record ends with the index, a zero value and the name; index 2 and name N give
    // " 2 0.000000 N".
    const std::string closing = " " + std::to_string(index) + " 0.000000 " + name;
    std::string text;
    // A code line's leading digit is added to base: 22000 in the cutting part, 23000 in the holder
    // part.
    int base = 22000;
    bool holder = false;
    std::istringstream lines(description);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (line == "[INSERT]" || line == "[CUTTING]") {
            // An insert header writes a 22999 marker line and switches back to cutting codes.
            text += "22999";
            base = 22000;
        } else if (line == "[HOLDER]" || line == "[NON CUTTING]") {
            // A holder header is replaced by the 22004 closing record of the cutting part and
            // switches to holder codes.
            text += "22004" + closing;
            base = 23000;
            holder = true;
        } else if (line == "[EOF]") {
            // Closes whichever part is open and clears the holder flag, so a later part closes
            // with 22004.
            text += (holder ? "23004" : "22004") + closing;
            holder = false;
        } else if (line.front() >= '0' && line.front() <= '9') {
            // Only the leading digit is renumbered; "5 1 2" in the holder part becomes "23005 1
            // 2".
            text += std::to_string(base + (line.front() - '0')) + line.substr(1);
        } else {
            // Any other line makes the whole description unusable.
            return std::nullopt;
        }
        text += "\r\n";
    }
    // The closing record goes before the text's final line end.
    text += (holder ? "23004" : "22004") + closing + "\r\n";
    return "*" + name + "\r\n" + text;
}

} // namespace

std::optional<std::string> ConvertirHerramienta(int indice, const std::string& linea, const DescribirInserto& describir)
{
    const std::optional<std::vector<Token>> tokens = splitTokens(linea);
    if (!tokens) return std::nullopt;
    // The kind decides the record for the whole line, whichever token comes first.
    int kind = 0;
    std::string name;
    for (const Token& t : *tokens) {
        if (t.key == "Type") {
            // An unknown Type rejects the line; with several Type tokens the last one decides.
            const auto found = toolKinds().find(t.value);
            if (found == toolKinds().end()) return std::nullopt;
            kind = found->second;
        } else if (t.key == "Tool") {
            name = t.value;
        }
    }
    // A line without a Type token has no kind and is rejected.
    if (kind == 0) return std::nullopt;
    if (kind < 10) return millingText(indice, kind, *tokens);

    RegistroInserto record;
    // Insert tools need the describer; without one, or with a field that fails to parse, the tool
    // fails.
    if (!fillInsert(record, kind, *tokens) || !describir) return std::nullopt;
    const std::optional<std::string> description = describir(record);
    if (!description) return std::nullopt;
    // The name is the value of the last Tool token, or empty when there is none.
    return rewriteInsert(indice, name, *description);
}

bool EscribirFicheroHerramientas(const fs::path& setup, const fs::path& herramientas, const DescribirInserto& describir)
{
    const auto fail = [&](const char* what) {
        // errno is cleared before the open, so the message reports the stream's own error, with
        // EIO as the fallback when none was set.
        throw FileError(herramientas, std::string(what) + " (" + std::strerror(errno != 0 ? errno : EIO) + ")");
    };
    errno = 0;
    // Created and truncated before the set-up file is checked, so a missing set-up file also
    // leaves an empty tool file.
    std::ofstream out(herramientas, std::ios::binary | std::ios::trunc);
    if (!out) fail("Cannot create file");
    std::ifstream in(setup, std::ios::binary);
    if (!in) return false;
    std::string line;
    bool section = false;
    while (std::getline(in, line)) {
        // The header is found anywhere within a line, not only on a line of its own.
        if (line.find("[TOOLS]") != std::string::npos) {
            section = true;
            break;
        }
    }
    if (!section) return false;
    for (int index = 0; std::getline(in, line); ++index) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The first line without "Tool=", a blank one included, ends the list.
        if (line.find("Tool=") == std::string::npos) break;
        const std::optional<std::string> text = ConvertirHerramienta(index, line, describir);
        if (!text) return false;
        // Each text is written as soon as it is produced, so earlier tools are already in the file
        // when a later one fails.
        if (!(out << *text)) fail("Cannot write file");
    }
    // Closing flushes buffered output, and a failure there still raises FileError.
    out.close();
    if (!out) fail("Cannot write file");
    return true;
}

} // namespace talvora
