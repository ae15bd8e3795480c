#pragma once

#include <string>

namespace talvora {

// Writes the chosen language's name to Language of section General of this user's TLV.ini and KVO.ini
// (the sibling program's settings), each when the program has it (the user's copy or the program
// folder's). False when neither exists: the caller tells the user (message 550517).
bool GuardarIdiomaElegido(const std::string& nombre);

} // namespace talvora
