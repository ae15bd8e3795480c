/*
 * Reads a project file in two ways. readProjectData loads it as an INI file and turns the keys of
 * the "Maquina" and "General" sections into a ProjectData, keeping each default whose key is
 * missing or unreadable. ToolList::find reads the same file as plain text on its first call, keeps
 * that text, and scans its tool lines for the tool and corrector asked for.
 */
#include "ProjectData.h"

#include "CalcError.h"

#include "common/IniFile.h"
#include "common/NumberFormat.h"
#include "common/Paths.h"
#include "common/TextHelpers.h"

#include <fstream>
#include <sstream>
#include <string_view>

namespace talvora::fanuc {

namespace {

// "70,0,230": missing or malformed pieces keep the value given.
template <size_t N>
void readList(const IniFile& ini, std::string_view key, std::array<double, N>& values)
{
    const std::string text = ini.readString("Maquina", key, "");
    size_t start = 0;
    // Pieces map to values in order: "70,,230" read into three values sets the first and third and
    // keeps the second. The loop ends after N pieces or once past the end of the text.
    for (size_t i = 0; i < N && start <= text.size(); ++i) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        if (auto number = parseNumber(std::string_view(text).substr(start, comma - start))) values[i] = *number;
        start = comma + 1;
    }
}

// The value of "key" in a blank-separated token line, up to the next blank.
std::optional<std::string_view> tokenValue(std::string_view line, std::string_view key)
{
    // This finds the first occurrence anywhere in the line, so a key that ends another key also
    // matches inside it.
    size_t at = line.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    at += key.size();
    const size_t end = line.find(' ', at);
    return line.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
}

double tokenNumber(std::string_view line, std::string_view key)
{
    const auto text = tokenValue(line, key);
    if (!text) return 0;
    return parseNumber(*text).value_or(0);
}

} // namespace

std::filesystem::path projectFileOf(const std::filesystem::path& workFile)
{
    return resolveCaseInsensitive(withExtension(workFile, ".PRJ"));
}

ProjectData readProjectData(const std::filesystem::path& projectFile)
{
    ProjectData data;
    data.projectFile = projectFile;
    IniFile ini;
    try {
        ini = IniFile::load(projectFile);
    } catch (const std::exception&) {
        // The data keeps its defaults and the project path.
        return data; // unreadable: the defaults stand, as for a missing file
    }
    readList(ini, "LimiteMaquina", data.travelLimits);
    // The middle entry of "CeroMaquina" is read but dropped: "70,0,230" gives X 70 and Z 230.
    std::array<double, 3> zero{data.machineZeroX, 0, data.machineZeroZ};
    readList(ini, "CeroMaquina", zero);
    data.machineZeroX = zero[0];
    data.machineZeroZ = zero[2];
    std::array<double, 3> preferred{0, 0, 0};
    readList(ini, "OrigenPref", preferred);
    data.preferredOriginX = preferred[0];
    data.preferredOriginZ = preferred[2];
    data.maxSpeed = ini.readDouble("Maquina", "VelocidadMaxima", 4000);
    data.minSpeed = ini.readDouble("Maquina", "VelocidadMinima", 10);
    data.maxFeed = ini.readDouble("Maquina", "AvanceMaximo", 1500);
    // With the default -1, only an explicit 0 turns the swap off.
    data.swapArcDirections = ini.readInt("Maquina", "Trayectoria", -1) != 0;
    // "1" is radius programming; "0" (diameter) and "-1" (never set) both mean diameters.
    data.xDivisor = ini.readInt("Maquina", "CotaX", -1) == 1 ? 1 : 2;

    // Only "94" selects feed per minute; the default "95" and any other text give false. The same
    // holds for "96" below.
    data.feedPerMinute = trim(ini.readString("General", "G9495", "95")) == "94";
    data.constantSurfaceSpeed = trim(ini.readString("General", "G9697", "97")) == "96";
    data.spindleSpeed = ini.readDouble("General", "SCabezal", 1000);
    // A zero speed is replaced by 1000, the same value as a missing key.
    if (data.spindleSpeed == 0) data.spindleSpeed = 1000;
    data.feed = ini.readDouble("General", "FAvance", 100);
    data.tool = ini.readString("General", "THerramienta", "00.00");
    // The file gives these in thousandths of the millimetres kept here: 25000 becomes 25.
    data.toolCorrectionX = ini.readDouble("General", "HtaCorrecX", 0) / 1000;
    data.toolCorrectionZ = ini.readDouble("General", "HtaCorrecZ", 0) / 1000;
    data.originX = ini.readDouble("General", "OrigenX", 0) / 1000;
    data.originZ = ini.readDouble("General", "OrigenZ", 0) / 1000;
    data.startX = ini.readDouble("General", "PosX", 0) / 1000;
    data.startZ = ini.readDouble("General", "PosZ", 0) / 1000;
    return data;
}

ToolData ToolList::find(long tool, long corrector)
{
    // Only the first call reads the file; later calls search the kept text, so later changes to
    // the file are not seen.
    if (!text_) {
        std::ifstream in(resolveCaseInsensitive(withExtension(projectFile_, ".prj")), std::ios::binary);
        if (!in) throw CalcError{err::ProjectNotOpened};
        std::ostringstream all;
        all << in.rdbuf();
        text_ = all.str();
    }
    std::string_view rest = *text_;
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Only lines holding "Tool=" are considered, and the first one whose tool and corrector
        // numbers both match wins.
        if (line.find("Tool=") == std::string_view::npos) continue;
        const auto number = tokenValue(line, "_NumHta=");
        const auto correctorText = tokenValue(line, "_Corrector=");
        if (!number || !correctorText) continue;
        if (parseInteger(*number) != tool || parseInteger(*correctorText) != corrector) continue;
        // The leading blank keeps " r=" from matching the end of "_Corrector=". A missing or
        // non-numeric value gives 0.
        return ToolData{tokenNumber(line, " r="), tokenNumber(line, " _DiametroDesg="),
                        tokenNumber(line, " _LongitudDesg=")};
    }
    throw CalcError{err::ToolNotFound};
}

} // namespace talvora::fanuc
