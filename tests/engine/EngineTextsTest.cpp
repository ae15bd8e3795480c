/*
 * Tests the engine's text table and its config-file helper. EngineTexts answers with built-in
 * English texts until a .str file loads, then with the file's texts, falling back to built-in
 * texts of the file's language where a value is empty; a failed load leaves the English texts. The
 * config tests check that setting one key rewrites only its first line, drops later duplicates and
 * writes CR LF endings.
 */
#include "core/EngineTexts.h"
#include "EngineTestFiles.h"
#include "core/ConfigFile.h"

#include "common/TextHelpers.h"

#include <gtest/gtest.h>

namespace talvora::engine {
namespace {

// The shipped texts live in resources/System, reached two levels above the test-data folder.
const std::filesystem::path kShipped = std::filesystem::path(TALVORA_TEST_DATA) / ".." / ".." / "resources" / "System";

TEST(EngineTexts, FileTextsThenTheBuiltInTextsOfTheFilesLanguage)
{
    test::JobFolder folder;
    // The file mixes spacing around '=', a comment, an empty value and a line with no '='; the
    // escaped "\\n" must come back as a real newline.
    folder.write("Español.str", "# engine texts\r\naxes.title = Ejes X Y Z\r\nlight.title=\r\nbogus line\r\n"
                                "inspect.hint=Dos\\nlíneas\r\n");
    EngineTexts texts;
    EXPECT_EQ(texts.text("axes.title"), "Axes"); // nothing loaded yet
    // The name differs in case from the file written, yet the load succeeds.
    ASSERT_TRUE(texts.load(folder.path() / "español.STR"));
    EXPECT_EQ(texts.language(), TextLanguage::Spanish);
    EXPECT_EQ(texts.text("axes.title"), "Ejes X Y Z");
    EXPECT_EQ(texts.text("light.title"), "Luz"); // an empty text falls back
    EXPECT_EQ(texts.text("inspect.hint"), "Dos\nlíneas");
    // English.str does not exist in the folder; the failed load drops the Spanish texts, not just
    // keeps them.
    EXPECT_FALSE(texts.load(folder.path() / "English.str"));
    EXPECT_EQ(texts.text("axes.title"), "Axes");
}

TEST(EngineTexts, ShippedFilesHaveEveryKeyInTheirLanguage)
{
    for (const char* name : {"Español.str", "English.str"}) {
        EngineTexts texts;
        ASSERT_TRUE(texts.load(kShipped / name)) << name;
        const auto lines = readLines(kShipped / name);
        // Each key needs a nonempty text and a literal "key=" line, so a built-in fallback cannot
        // hide a key missing from the file.
        for (auto key : engineTextKeys()) {
            EXPECT_FALSE(texts.text(key).empty()) << name << " " << key;
            const bool inFile = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
                // rfind from position 0 only matches at the start of the line.
                return line.rfind(std::string(key) + "=", 0) == 0;
            });
            EXPECT_TRUE(inFile) << name << " lacks " << key;
        }
    }
}

TEST(EngineConfigFile, SetsOneKeyAndKeepsTheOtherLines)
{
    const std::string text = "LibPath = x\r\nbackground=1,2,3\r\nLanguage = English\r\nBACKGROUND = 9,9,9\r\nLast";
    // Keys match regardless of case: the first match becomes "Background = value", the later
    // BACKGROUND line is dropped, and the unterminated last line gains CR LF.
    EXPECT_EQ(withConfigValue(text, "Background", "10,20,30"),
              "LibPath = x\r\nBackground = 10,20,30\r\nLanguage = English\r\nLast\r\n");
    EXPECT_EQ(withConfigValue("", "Background", "1,1,1"), "Background = 1,1,1\r\n");
    test::JobFolder folder;
    const auto file = folder.path() / "Config.ini";
    writeConfigValue(file, "Background", "4,5,6");
    // Lookup ignores case; an absent key gives a value that tests false.
    EXPECT_EQ(configValue(readLines(file), "background"), "4,5,6");
    EXPECT_FALSE(configValue(readLines(file), "MillColumns"));
}

} // namespace
} // namespace talvora::engine
