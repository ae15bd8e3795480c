#pragma once
// The engine's own Config.ini: "Key = value" lines, keys without regard to case.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvora::engine {

std::optional<std::string> configValue(const std::vector<std::string>& lines, std::string_view key);
// Sets "Key = value" in the file's text: the first line of that key is replaced and later ones
// dropped, or the line is added at the end; every other byte stays. Lines end in CR LF.
std::string withConfigValue(const std::string& text, std::string_view key, const std::string& value);
// The same on the file (created when missing), written through a temporary file and a rename;
// throws FileError when it cannot.
void writeConfigValue(const std::filesystem::path& file, std::string_view key, const std::string& value);

} // namespace talvora::engine
