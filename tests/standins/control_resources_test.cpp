// Each shipped control's folder: Control.ini names its libraries, and its language file has a text in
// every language for every code of the plug-ins' error table, plus a function tree whose every function
// has an assistant definition.
#include "common/IniFile.h"
#include "common/TablaTextos.h"
#include "common/TextHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

namespace fs = std::filesystem;
using namespace talvora;

namespace {

// The source root, two levels above the test data folder. Every resource path in these tests is
// built from it.
const fs::path kSourceRoot = fs::path(TALVORA_TEST_DATA) / ".." / "..";

// The codes of the plug-ins' one table, declared as "Name = <code>,".
std::set<int> reportableCodes()
{
    // A match needs a word, '=', exactly three digits and a trailing comma. "Name = 112," yields
    // 112, while a value of four digits or one without the comma is skipped.
    static const std::regex code(R"(\b\w+\s*=\s*(\d{3})\s*,)");
    std::string text = readFile(kSourceRoot / "plugins" / "common" / "ErrorCode.h");
    std::set<int> codes;
    // The set drops duplicates, so a code declared twice is checked once.
    for (std::sregex_iterator it(text.begin(), text.end(), code), end; it != end; ++it)
        codes.insert(std::stoi((*it)[1]));
    return codes;
}

// Pairs a control folder with the TipoMaquina its Control.ini must hold. The table gives 2 to the
// names ending in T and 1 to those ending in M.
struct Control {
    const char* name;
    int machineKind;
};

const Control kControls[] = {{"FANUC16IT", 2}, {"8050T", 2}, {"8025T", 2}, {"8050M", 1}, {"8025M", 1}};

TEST(ControlResources, ControlIniNamesTheLibrariesInsideTheProgramFolder)
{
    for (const Control& control : kControls) {
        SCOPED_TRACE(control.name);
        IniFile ini = IniFile::load(kSourceRoot / "resources" / "CONTROLS" / control.name / "Control.ini");
        for (const char* key : {"Anal", "Calc", "Proc"}) {
            std::string value = ini.readString("CONTROL", key, "");
            // Each library path must be relative, start with CONTROLS/ and contain no "..".
            EXPECT_TRUE(value.starts_with("CONTROLS/") && value.ends_with(".so")) << key << "=" << value;
            EXPECT_EQ(value.find(".."), std::string::npos) << key << "=" << value;
        }
        std::string analyser = ini.readString("CONTROL", "Anal", "");
        // Only the Anal library must exist in the built program folder; Calc and Proc are checked
        // by their form alone.
        EXPECT_TRUE(fs::exists(fs::path(TALVORA_PROGRAM_DIR) / analyser)) << analyser;
        EXPECT_EQ(ini.readInt("CONTROL", "TipoMaquina", 0), control.machineKind);
        EXPECT_EQ(ini.readInt("CONTROL", "Porciento", 0), 1);
    }
}

// Every control's file holds every code, so that a plug-in may report any code of the table.
TEST(ControlResources, EveryReportableCodeHasATextInEveryLanguage)
{
    const std::set<int> codes = reportableCodes();
    // Catches a regex that matches nothing, which would otherwise let the loop below pass with no
    // checks.
    ASSERT_GE(codes.size(), 50u);
    for (const Control& control : kControls) {
        SCOPED_TRACE(control.name);
        TablaTextos table = TablaTextos::Cargar(kSourceRoot / "resources" / "CONTROLS" / control.name /
                                                (std::string(control.name) + ".sib"));
        // Language 1 is Spanish and 2 is English, the indexes texto is called with below.
        ASSERT_EQ(table.idiomas(), (std::vector<std::string>{"Español", "English"}));
        for (int code : codes)
            for (int language : {1, 2})
                EXPECT_FALSE(table.texto(std::string(control.name) + "_ERR_" + std::to_string(code), language).empty())
                    << "code " << code << " language " << language;
    }
}

TEST(ControlResources, EveryFunctionOfTheTreeHasAnAssistantDefinition)
{
    for (const Control& control : kControls) {
        SCOPED_TRACE(control.name);
        std::string name = control.name;
        TablaTextos table = TablaTextos::Cargar(kSourceRoot / "resources" / "CONTROLS" / name / (name + ".sib"));
        int functions = 0;
        // Functions are numbered from 1 without gaps, and the first entry with no Spanish text
        // ends the list.
        for (int n = 1;; ++n) {
            std::string item = table.texto(name + "_FUN_" + std::to_string(n), 1);
            if (item.empty()) break;
            ASSERT_FALSE(table.texto(name + "_FUN_" + std::to_string(n), 2).empty());
            // Entries starting with '*' are not functions: they are not counted and need no
            // assistant definition.
            if (item[0] == '*') continue;
            ++functions;
            // The key word is the text up to the first space, or the whole entry when it has none.
            // For example, "ABC def" looks up _AST_ABC.
            std::string word = item.substr(0, item.find(' '));
            for (int language : {1, 2}) {
                std::string definition = table.texto(name + "_AST_" + word, language);
                EXPECT_TRUE(definition.starts_with(word + "\r\n")) << word;
                EXPECT_TRUE(definition.ends_with("\r\n*")) << word;
            }
        }
        // Requires at least 15 real functions, so a tree that lost its entries fails.
        EXPECT_GE(functions, 15);
    }
}

} // namespace
