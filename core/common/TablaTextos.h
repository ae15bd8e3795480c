#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace talvora {

// A multi-language string table read from a ".sib" file: a first line "#sib" TAB language names,
// then one line per key: key TAB the text in each language. "\n", "\r", "\t" and "\\" are escapes.
class TablaTextos {
public:
    // Throws FileError when the file cannot be read or does not start with the "#sib" line.
    static TablaTextos Cargar(const std::filesystem::path& file);
    static TablaTextos Leer(std::string_view content, const std::filesystem::path& origin = {});

    const std::vector<std::string>& idiomas() const { return idiomas_; }
    bool contiene(const std::string& key) const { return textos_.count(key) != 0; }
    // Text of `key` in language `idioma` (1-based); empty when the key or that language's text is missing.
    std::string texto(const std::string& key, int idioma) const;
    std::vector<std::string> claves() const;

private:
    std::vector<std::string> idiomas_;
    std::unordered_map<std::string, std::vector<std::string>> textos_;
};

// The key of text number `numero` in the program's language file ("000075").
std::string ClaveNumerada(int numero);

} // namespace talvora
