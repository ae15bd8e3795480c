/*
 * Reads and rewrites the colour of each tool line in a set-up file's [TOOLS] section, and converts
 * those colours to and from RGB for drawing. A line walker finds tool lines. Reading turns each
 * tool line into a name and an integer colour. Writing plans in-place edits of only the "color="
 * values, then applies them.
 */
#include "ToolColours.h"

#include "EngineError.h"
#include "SetupFile.h"

#include "common/Errors.h"
#include "common/NumberFormat.h"
#include "common/TextHelpers.h"

namespace talvora::engine {

namespace {

bool isToolLine(std::string_view line) { return line.substr(0, 5) == "Tool="; }

// Calls `visit(line)` for every tool line of [TOOLS] (without its line end).
template <typename Visit>
void forEachToolLine(std::string_view text, Visit visit)
{
    // Any line starting with '[' switches sections, so only lines after [TOOLS] and before the
    // next header are visited.
    bool inTools = false;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        // Drops a trailing '\r' so CRLF files keep their line ends untouched when edited.
        size_t contentEnd = end > start && text[end - 1] == '\r' ? end - 1 : end;
        std::string_view line = text.substr(start, contentEnd - start);
        std::string_view trimmed = trimView(line);
        if (!trimmed.empty() && trimmed.front() == '[')
            inTools = trimmed == "[TOOLS]";
        else if (inTools && !trimmed.empty() && trimmed.front() != ';' && isToolLine(trimmed))
            visit(start, contentEnd);
        // The newline is skipped; a last line without '\n' ends the loop because end equals the
        // text size.
        start = end + 1;
    }
}

// Only a whole number counts as a colour: "255" gives 255, while "1.5", an empty token or
// unparsable text give 0.
int colourValue(const std::string& text)
{
    auto value = parseNumber(text);
    return value && *value == static_cast<double>(static_cast<int>(*value)) ? static_cast<int>(*value) : 0;
}

} // namespace

std::vector<ToolColour> readToolColours(const std::filesystem::path& setup)
{
    std::string text;
    try {
        // A FileError is rethrown as EngineInputError, the error this function declares.
        text = readFile(setup);
    } catch (const FileError& e) {
        throw EngineInputError(e.what());
    }
    std::vector<ToolColour> tools;
    forEachToolLine(text, [&](size_t begin, size_t end) {
        ToolTokens tokens = parseToolTokens(text.substr(begin, end - begin));
        tools.push_back({tokens["Tool"], colourValue(tokens["color"])});
    });
    return tools;
}

// Edits are gathered in the forward order of the tool lines, so their offsets ascend.
std::string withToolColours(const std::string& text, const std::vector<int>& colours)
{
    // Edits from the end so that earlier offsets stay valid.
    struct Edit {
        size_t at, length;
        std::string with;
    };
    std::vector<Edit> edits;
    size_t index = 0;
    forEachToolLine(text, [&](size_t begin, size_t end) {
        // Tool lines past the end of `colours` keep their text.
        if (index >= colours.size()) return;
        const int colour = colours[index++];
        const std::string value = std::to_string(colour);
        for (size_t at = text.find("color=", begin); at != std::string::npos && at < end;
             at = text.find("color=", at + 1)) {
            // A match counts only at the line's start or after a blank, so "xcolor=" is passed
            // over. The value runs to the next blank or the line end. For "Tool=T1 color=12 D=3"
            // and colour 255, "12" becomes "255".
            if (at != begin && text[at - 1] != ' ' && text[at - 1] != '\t') continue;
            size_t from = at + 6, to = from;
            while (to < end && text[to] != ' ' && text[to] != '\t') ++to;
            edits.push_back({from, to - from, value});
            return;
        }
        if (colour == 0) return; // no token means 0 already
        const bool blankBefore = end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t');
        // The new token goes before any '\r', with a leading blank unless the line already ends in
        // one.
        edits.push_back({end, 0, (blankBefore ? "" : " ") + std::string("color=") + value + " "});
    });
    std::string out = text;
    for (auto it = edits.rbegin(); it != edits.rend(); ++it) out.replace(it->at, it->length, it->with);
    return out;
}

void writeToolColours(const std::filesystem::path& setup, const std::vector<int>& colours)
{
    writeFileAtomically(setup, withToolColours(readFile(setup), colours));
}

render::Rgb rgbOfColour(int colour)
{
    // Red is the low byte: 0x0080FF gives r 1.0, g about 0.502, b 0.
    return {float(colour & 0xff) / 255.0f, float((colour >> 8) & 0xff) / 255.0f, float((colour >> 16) & 0xff) / 255.0f};
}

// Each part is masked to 8 bits, so 256 gives 0; (255,128,0) gives 0x0080FF.
int colourOfRgb(int red, int green, int blue) { return (red & 0xff) | (green & 0xff) << 8 | (blue & 0xff) << 16; }

std::optional<render::Rgb> drawnToolColour(int colour)
{
    // Since colourOfRgb(0,0,0) is also 0, black cannot be told apart from an uncoloured tool here.
    if (colour == 0) return std::nullopt;
    return rgbOfColour(colour);
}

bool sameToolName(std::string_view a, std::string_view b)
{
    // The name is the trimmed text before the first ':', so "T1: drill" matches "T1". An empty
    // name matches nothing, not even itself.
    auto name = [](std::string_view n) { return trimView(n.substr(0, n.find(':'))); };
    return !name(a).empty() && name(a) == name(b);
}

} // namespace talvora::engine
