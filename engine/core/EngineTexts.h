#pragma once
// The captions and labels of the engine's own windows. A text file of the host's language holds one
// "key=text" per line (UTF-8, "\n" for a line break, "#" starts a comment); a key the file lacks,
// or a file that cannot be read, falls back to the built-in text of that language.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace talvora::engine {

enum class TextLanguage { Spanish, English };

class EngineTexts {
public:
    // Reads `file`; its name chooses the built-in language ("Español.str", "English.str"). False
    // when the file cannot be read (the built-in texts are used then).
    bool load(const std::filesystem::path& file);
    const std::string& text(std::string_view key) const;
    TextLanguage language() const { return language_; }

private:
    TextLanguage language_ = TextLanguage::English;
    std::map<std::string, std::string, std::less<>> loaded_;
};

// The language a text file's name stands for: Spanish for names starting "Esp" or "Spa" (any case),
// English otherwise.
TextLanguage languageOfTextFile(const std::filesystem::path& file);
// Every key the engine's windows use.
std::vector<std::string_view> engineTextKeys();

} // namespace talvora::engine
