#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace talvora::standins {

// A Fagor turning program rewritten, line for line, in the internal dialect of the turning
// interpreter it runs on.
struct ProgramaTorno {
    std::string texto;                  // one line per counted program line
    std::vector<long> lineasMinusculas; // program lines with lower-case letters outside comments
};

// "%" headers are dropped and not counted; ";" comments (and, when `parentesisComentario`, bracketed
// comments) are removed; T<tool>.<corrector> becomes T<tool>D<corrector>. A line with lower-case
// letters is listed and left empty.
ProgramaTorno ProgramaInternoTorno(std::string_view programa, bool parentesisComentario);

} // namespace talvora::standins
