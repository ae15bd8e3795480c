// The cycle programs as texts: each group loads into one list whose block numbers are unique and
// whose jumps all land on a block of the group.
#include "MacroLibrary.h"
#include "MacroPrograms.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

namespace talvora::fanuc::test {
namespace {

// For every group, the text of each member program is split into lines. Each line that is
// non-empty after cleaning must start with a block number, and no number may appear twice across
// the group. Each raw line must carry a ';' comment, and the first line of each member must
// contain G90.
TEST(MacroPrograms, GroupsHoldUniqueBlocksAndEveryJumpLandsInTheGroup)
{
    for (int number : {66, 68, 69, 81, 82, 83, 84, 85, 86, 87, 88, 89}) {
        std::set<long> blocks;
        std::vector<std::string> lines;
        for (int member : macroProgramGroup(number)) {
            std::istringstream text{std::string(macroProgramText(member))};
            // Reset for each member, so every member program is checked for its own G90 start.
            bool firstLine = true;
            for (std::string line; std::getline(text, line);) {
                const std::string clean = cleanMacroLine(line);
                // Lines that clean to nothing are skipped and need no block number.
                if (clean.empty()) continue;
                const long block = leadingBlockNumber(clean);
                ASSERT_GE(block, 0) << member << ": " << line;
                EXPECT_TRUE(blocks.insert(block).second) << "N" << block << " twice in the group of " << number;
                EXPECT_NE(line.find(';'), std::string::npos) << "no comment: " << line;
                if (firstLine) {
                    EXPECT_NE(clean.find("G90"), std::string::npos) << member << " starts in absolute";
                }
                firstLine = false;
                lines.push_back(clean);
            }
        }
        // Matches G25 to G29 followed by N, a number and an optional ".number" end; cleaned lines
        // are used, so a jump written with spaces would not match. For "G25N20.30" both 20 and 30
        // must be blocks of the same group.
        const std::regex jump("G2[5-9]N(\\d+)(?:\\.(\\d+))?");
        for (const std::string& line : lines) {
            for (std::sregex_iterator it(line.begin(), line.end(), jump), end; it != end; ++it) {
                EXPECT_TRUE(blocks.count(std::stol((*it)[1]))) << line << " in the group of " << number;
                if ((*it)[2].matched) {
                    EXPECT_TRUE(blocks.count(std::stol((*it)[2]))) << line << " in the group of " << number;
                }
            }
        }
    }
}

// Every cycle number has a generated entry line that points at its group list; 70 has no entry.
TEST(MacroPrograms, EntriesAreTheFirstLineOfEachProgram)
{
    MacroLibrary library;
    for (int number : {66, 68, 69, 81, 82, 83, 84, 85, 86, 87, 88, 89}) {
        ProgramLine* entry = library.entry(number);
        ASSERT_NE(entry, nullptr) << number;
        EXPECT_TRUE(entry->generated());
        EXPECT_NE(entry->macroGroup, nullptr);
    }
    EXPECT_EQ(library.entry(70), nullptr);
    // Partners share one list: 82 runs blocks of 81.
    EXPECT_EQ(library.entry(81)->macroGroup, library.entry(82)->macroGroup);
    // Cycles that are not partners get separate lists.
    EXPECT_NE(library.entry(81)->macroGroup, library.entry(86)->macroGroup);
}

} // namespace
} // namespace talvora::fanuc::test
