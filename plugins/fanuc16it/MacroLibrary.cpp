/*
 * Loads the cycle programs into runnable lines on demand. The first request for any program loads
 * every member of its group, in loading order, into one shared Program. Each text line is cleaned
 * and numbered MacroLineBase plus its N number, and the first line of each member is recorded.
 * Later requests for any member of that group reuse the lines already loaded.
 */
#include "MacroLibrary.h"

#include "MacroPrograms.h"

namespace talvora::fanuc {

std::string cleanMacroLine(std::string_view line)
{
    std::string text;
    for (char c : line.substr(0, line.find(';')))
        if (c != ' ' && c != '\t') text += c;
    return text;
}

ProgramLine* MacroLibrary::entry(int number)
{
    const std::span<const int> members = macroProgramGroup(number);
    if (members.empty()) return nullptr;
    std::unique_ptr<Group>& group = groups_[members.front()];
    if (!group) {
        group = std::make_unique<Group>();
        for (int member : members) {
            std::string_view text = macroProgramText(member);
            ProgramLine* first = nullptr;
            while (!text.empty()) {
                const size_t end = text.find('\n');
                std::string line = cleanMacroLine(text.substr(0, end));
                text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
                if (line.empty()) continue;
                const long blockNumber = leadingBlockNumber(line);
                ProgramLine* added =
                    group->lines.append(MacroLineBase + static_cast<int>(blockNumber), std::move(line), false);
                added->macroGroup = &group->lines;
                if (!first) first = added;
            }
            // A member whose text leaves no line after cleaning maps to nullptr.
            group->entries[member] = first;
        }
    }
    return group->entries[number];
}

} // namespace talvora::fanuc
