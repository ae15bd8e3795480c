#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace talvora {

class TPRJ;

// The project's tools: one raw line of blank-separated key=value tokens per tool.
class TTools {
public:
    explicit TTools(TPRJ* owner = nullptr) : owner_(owner) {}

    std::vector<std::string> Lineas;

    TPRJ* owner() const { return owner_; }

    // The lines after "[TOOLS]" up to the next section or the "Default_Tool" line.
    void Leer(const std::filesystem::path& file);
    void Escribir(const std::filesystem::path& file) const;

    static std::string ValorToken(const std::string& line, std::string_view key);
    int BuscarHerramienta(int tool, int corrector) const;
    std::string LineaHerramienta(int tool, int corrector) const;
    void PonerColor(int tool, int corrector, int color);

    // "T5.3" (or "5.3") as tool 5, corrector 3; a part that is not an integer counts as -1.
    static std::pair<int, int> NumeroYCorrector(std::string toolText);

private:
    TPRJ* owner_;
};

} // namespace talvora
