#pragma once
// Tool colours of a set-up file: read from the "color=" tokens of its [TOOLS] lines and written back
// into them alone. A colour is an integer 0x00BBGGRR (red in the low byte); 0, the value of a tool
// nobody coloured, draws in the engine's own tool colour.
#include "Scene.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace talvora::engine {

struct ToolColour {
    std::string name; // the Tool= value
    int colour = 0;
};

// The tool lines of the [TOOLS] section in order; throws EngineInputError when unreadable.
std::vector<ToolColour> readToolColours(const std::filesystem::path& setup);
// `text` with the colour of the n-th tool line set to colours[n]; nothing else changes. A tool line
// without a colour token gets "color=N " at its end unless N is 0. Extra colours are ignored.
std::string withToolColours(const std::string& text, const std::vector<int>& colours);
// Rewrites the set-up file (temporary file and rename); throws FileError when it cannot.
void writeToolColours(const std::filesystem::path& setup, const std::vector<int>& colours);

render::Rgb rgbOfColour(int colour);
int colourOfRgb(int red, int green, int blue);
// The colour a tool is drawn in: its set-up colour, or nothing for 0 (the engine's default).
std::optional<render::Rgb> drawnToolColour(int colour);
// Stream tool names and set-up names are the same Tool= value; a description after ":" on either
// side is not part of the name.
bool sameToolName(std::string_view a, std::string_view b);

} // namespace talvora::engine
