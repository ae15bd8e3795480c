// Every text number the code asks for must have a text in every language of Language.sib.
#include "common/TablaTextos.h"
#include "common/TextHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>

namespace fs = std::filesystem;
using namespace talvora;

namespace {

// The source tree is taken as two folders above the test data folder.
const fs::path kSourceRoot = fs::path(TALVORA_TEST_DATA) / ".." / "..";

// Text number -> the first source file asking for it: the named numbers of the programs' message tables
// (NumerosMensaje.h, Textos*.h), and any number still written at the call.
std::map<int, std::string> textNumbersUsedInCode()
{
    // Catches calls whose first argument is a number written in place, such as
    // TextoNumerado(810000).
    static const std::regex call(R"(\b(Mensaje|TextoNumerado|ListaNumerada|NumberedError)\s*\(\s*(\d+))");
    static const std::regex named(R"(\bconstexpr int (\w+) = (\d+);)");
    // Named constants count only in files called NumerosMensaje.h or Textos*.h, so other constexpr
    // ints in the tree are not taken for text numbers.
    static const std::regex table(R"((NumerosMensaje|Textos\w*)\.h)");
    std::map<int, std::string> used;
    for (const char* folder : {"core", "plugins", "engine", "pipeline", "simulator", "editor", "manager",
                               "configurator", "dncserver", "tools"}) {
        // A folder missing from this tree is skipped rather than failing the test.
        if (!fs::exists(kSourceRoot / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(kSourceRoot / folder)) {
            std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::string text = readFile(entry.path());
            const std::string file = entry.path().lexically_relative(kSourceRoot).string();
            for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it)
                used.emplace(std::stoi((*it)[2]), file);
            if (!std::regex_match(entry.path().filename().string(), table)) continue;
            for (std::sregex_iterator it(text.begin(), text.end(), named), end; it != end; ++it)
                used.emplace(std::stoi((*it)[2]), file + " " + (*it)[1].str());
        }
    }
    return used;
}

TEST(LanguageFile, EveryTextNumberUsedInTheCodeHasATextInEveryLanguage)
{
    // Loads the Language.sib under resources in the source tree, not the one next to the installed
    // program.
    TablaTextos table = TablaTextos::Cargar(kSourceRoot / "resources" / "Language.sib");
    // Requires at least two languages, so a file holding a single language fails here.
    ASSERT_GE(table.idiomas().size(), 2u);
    std::map<int, std::string> used = textNumbersUsedInCode();
    for (const auto& [number, file] : used) {
        // Languages are numbered from 1 in TablaTextos, hence the shift when naming the one that
        // fails.
        for (int language = 1; language <= static_cast<int>(table.idiomas().size()); ++language)
            EXPECT_FALSE(table.texto(ClaveNumerada(number), language).empty())
                << "text " << number << " (used in " << file << ") has no " << table.idiomas()[language - 1];
    }
}

TEST(LanguageFile, EveryEntryHasATextInEveryLanguage)
{
    TablaTextos table = TablaTextos::Cargar(kSourceRoot / "resources" / "Language.sib");
    // Each key of the file must be exactly six digits.
    std::regex sixDigits(R"(\d{6})");
    for (const std::string& key : table.claves()) {
        EXPECT_TRUE(std::regex_match(key, sixDigits)) << key;
        for (int language = 1; language <= static_cast<int>(table.idiomas().size()); ++language)
            EXPECT_FALSE(table.texto(key, language).empty()) << key << " in " << table.idiomas()[language - 1];
    }
}

} // namespace
