#pragma once

#include "common/FiltroDialogo.h"

#include <string>

namespace talvora {

// The file-type filter of the project dialogs: the numbered texts from 402100 on.
std::string FiltroProyectos();

} // namespace talvora
