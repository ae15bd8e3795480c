#pragma once

#include <string>

#include "estado.h"

namespace talvora::proc {

// Looks the current tool and corrector up in the project's tool list and sets
// the tool data (error 109: data kept; error 112: not found).
void ini_herramienta(Estado& e);

// Writes the tool-change records for the current tool from the tool file.
void Insertar_Tool(Estado& e);

// The tool-definition line with " 0" put in front of its last field (milling tool files).
std::string con_cero_antes_del_ultimo_campo(std::string linea);

}  // namespace talvora::proc
