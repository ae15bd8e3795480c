#pragma once

#include "Program.h"

#include <string_view>

namespace talvora::fanuc {

struct LoadError {
    int code = 0; // 0: loaded
    int line = 0; // program line the error belongs to
};

// Cleans one line of a part program as it is loaded: comments, ";" and what follows it, "$" and
// what follows it, a block-skip "/" at the head of the block, blanks; U and W become the incremental
// words XU and ZW (except in the cycles that use them as depths). Returns the error code (247, 255)
// or 0; `cleaned` receives the text (";" for a line that ends up empty).
int cleanFanucLine(std::string_view raw, std::string& cleaned);

// Loads a whole part program text (LF or CR LF lines). Lines that start with "%" or ":" are skipped
// and not counted; an empty line is error 110, except the first, which is taken as ";".
LoadError loadFanucProgram(std::string_view text, Program& program);

// Loads lines of the calculator's own dialect (no translation): blanks removed, numbered from
// `firstLineCount` on.
void loadInternalProgram(std::string_view text, Program& program, int firstLineCount);

} // namespace talvora::fanuc
