/*
 * Reads a set-up file as sectioned text. Blank lines and lines starting with ';' are skipped, and
 * a line starting with '[' opens a section. In [TOOLS], lines holding Tool= become token maps. In
 * [MACHINE], key=value lines set the machine kind, tool-change delay and feeds. Other sections and
 * unknown keys are ignored, and a file without [MACHINE] throws.
 */
#include "SetupFile.h"

#include "EngineError.h"
#include "TextFields.h"

#include "common/NumberFormat.h"
#include "common/TextHelpers.h"

namespace talvora::engine {

namespace {
double numberOrThrow(std::string_view text, const std::string& key)
{
    auto value = parseNumber(text);
    if (!value) throw EngineInputError("set-up value of " + key + " is not a number: " + std::string(text));
    return *value;
}
} // namespace

ToolTokens parseToolTokens(const std::string& line)
{
    ToolTokens tokens;
    for (auto field : splitFields(line)) {
        size_t eq = field.find('=');
        if (eq == std::string_view::npos) continue;
        // Fields without '=' are dropped and a repeated key keeps its last value. The value is all
        // text after the first '=', so D=a=b gives D the value a=b.
        tokens[std::string(field.substr(0, eq))] = std::string(field.substr(eq + 1));
    }
    return tokens;
}

SetupFile readSetupFile(const std::filesystem::path& path)
{
    auto lines = readTextLines(path);
    SetupFile setup;
    std::string section;
    bool sawMachine = false;
    for (const auto& raw : lines) {
        std::string_view line = trimView(raw);
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            // The whole trimmed line is the section name, compared with case, so [machine] opens
            // no known section.
            section = std::string(line);
            if (section == "[MACHINE]") sawMachine = true;
            continue;
        }
        if (section == "[TOOLS]") {
            if (line.find("Tool=") != std::string_view::npos) setup.tools.push_back(parseToolTokens(std::string(line)));
            continue;
        }
        if (section != "[MACHINE]") continue;
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        std::string key(trimView(line.substr(0, eq)));
        std::string_view value = trimView(line.substr(eq + 1));
        if (key == "Machine_Type") {
            setup.machine = value == "MILL"    ? MachineKind::Mill
                            : value == "LATHE" ? MachineKind::Lathe
                                               : MachineKind::Unknown;
        } else if (key == "ToolChange_delay") {
            // An empty value counts as 0; any other text must parse as a number or the read
            // throws.
            setup.toolChangeDelay = value.empty() ? 0 : numberOrThrow(value, key);
        } else if (key == "Max_ProgrammedFeed") {
            setup.maxProgrammedFeed = value.empty() ? 0 : numberOrThrow(value, key);
        } else if (key == "Actual_RFeedXYZAxis") {
            auto feeds = bracketNumbers(value);
            if (feeds.empty()) throw EngineInputError("set-up value of " + key + " is malformed");
            // Only the first bracketed value is kept, e.g. [5000,5000,3000] gives 5000.
            setup.rapidFeed = feeds.front();
        }
    }
    if (!sawMachine) throw EngineInputError("set-up file without [MACHINE]: " + path.string());
    return setup;
}

} // namespace talvora::engine
