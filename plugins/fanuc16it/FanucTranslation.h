#pragma once

#include <string>
#include <string_view>

namespace talvora::fanuc {

struct Translation {
    std::string text;        // the block in the internal dialect
    int error = 0;           // 0, or the code the block must report when it runs
    int singlePassCycle = 0; // 20 turning, 21 threading, 24 facing; 0 for none
};

// Translates one cleaned FANUC block into the internal dialect: G codes by the translation table
// (and the ones without effect removed), macro variables (#n to Pn, [ ] to ( )), ",C" ",R" ",A",
// GOTO, M98 P, M99, G28 and the lead of G33. Depends on the text alone.
Translation translateFanuc(std::string_view cleaned);

} // namespace talvora::fanuc
