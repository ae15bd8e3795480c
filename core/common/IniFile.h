#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvora {

// An INI text with the semantics of the classic profile files: section and key names compared without
// regard to case, blanks around "=" ignored, the first occurrence of a key wins, and key writes that
// replace the key's line in place and keep every other line of the file as it was.
class IniFile {
public:
    IniFile() = default;
    explicit IniFile(std::string_view text);
    // A missing file reads as empty; an unreadable one throws FileError.
    static IniFile load(const std::filesystem::path& file);

    bool hasSection(std::string_view section) const;
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    std::vector<std::string> keys(std::string_view section) const;

    std::string readString(std::string_view section, std::string_view key, std::string_view fallback) const;
    // Typed reads fall back to the default when the key is missing or its text is not of the type.
    int readInt(std::string_view section, std::string_view key, int fallback) const;
    double readDouble(std::string_view section, std::string_view key, double fallback) const;
    bool readBool(std::string_view section, std::string_view key, bool fallback) const;

    void write(std::string_view section, std::string_view key, std::string_view value);

    // The text with the line ends the file had (CR LF for a new file).
    std::string text() const;
    void save(const std::filesystem::path& file) const;

private:
    struct Location {
        size_t sectionLine;
        size_t keyLine; // npos when the key is not in the section
    };
    std::optional<Location> find(std::string_view section, std::string_view key) const;

    std::vector<std::string> lines_;
    std::string lineEnd_ = "\r\n";
    bool endsWithLineEnd_ = true;
};

} // namespace talvora
