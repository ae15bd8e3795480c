#pragma once

#include <string_view>

namespace talvora {

// The editor's line (from 1) of program line `lineaPrograma` as the simulator counts them: the editor keeps
// every leading empty and "%" line out of its text, while the simulator counts the empty ones, and "%"
// lines further down are the editor's lines but not the simulator's. A line of the editor's header gives 1.
int LineaEnEditor(std::string_view programa, int lineaPrograma, int porciento);

} // namespace talvora
