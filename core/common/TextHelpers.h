#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace talvora {

std::string trim(std::string_view text);
// The same without the copy: the part of `text` between its leading and trailing blanks.
std::string_view trimView(std::string_view text);
std::string upper(std::string_view text);
bool iequals(std::string_view a, std::string_view b);
bool istartsWith(std::string_view text, std::string_view prefix);
// Every occurrence of `from` replaced by `to`.
std::string replaceAll(std::string text, std::string_view from, std::string_view to);

// Returns the text before the first `separator` and removes it and the separator from `text`;
// without a separator returns all of `text` and leaves it empty.
std::string PartirEn(std::string& text, char separator);
std::string PartirEnTexto(std::string& text, std::string_view separator);
// Pieces split at `separator`, ending at the first empty piece (two separators in a row end the list).
std::vector<std::string> Trocear(std::string text, char separator);

// Appends `header` and `lines` to an existing file, each ending in CR LF.
void AnadirSeccion(const std::filesystem::path& file, const std::string& header, const std::vector<std::string>& lines);

// Lines of a text, accepting LF and CR LF line ends; a final line end adds no empty line.
std::vector<std::string> splitLines(std::string_view text);
// Reads a whole text file into lines, accepting LF and CR LF; throws FileError when unreadable.
std::vector<std::string> readLines(const std::filesystem::path& file);
std::string readFile(const std::filesystem::path& file);
// Writes `content` to a temporary file beside `file` and renames it over `file`, so that a failure
// never leaves a truncated file behind.
void writeFileAtomically(const std::filesystem::path& file, const std::string& content);

} // namespace talvora
